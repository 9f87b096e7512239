#pragma once

// The runtime's root object and its class registry. A class registered under a name can be made
// from that name, as UIKit makes the application and scene delegates from the names it is given,
// and any class can be asked for its name at run time. A class registers with the name it gives
// or, without one, its qualified C++ name ("marbletoft::AppDelegate"), much as a compiled class
// carries its module's prefix unless it names itself. Registrations happen in static
// initialisers and last for the process; every function is safe from any thread. A name
// registered twice is a fatal error, and the first registration stays.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform::uikit {

/// The root of every object the runtime makes. Always owned through std::shared_ptr.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

protected:
    /// This object as its own type, sharing its ownership.
    template <class Self>
    std::shared_ptr<Self> sharedAs() const {
        return std::static_pointer_cast<Self>(std::const_pointer_cast<Object>(shared_from_this()));
    }
};

/// What a registration answers: the name the class is known by.
struct RegisteredClass {
    std::string name;
};

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    template <class T>
    static RegisteredClass registerClass(std::optional<std::string> name = std::nullopt) {
        return add(typeid(T), std::move(name), [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); });
    }

    /// A new object of the class registered as `name`, or null when no class is.
    static std::shared_ptr<Object> make(std::string_view name);

    /// The class's name at run time: the registered one, or its qualified C++ name.
    template <class T>
    static std::string nameOf() {
        return nameOf(typeid(T));
    }
    static std::string nameOf(std::type_index type);

private:
    static RegisteredClass add(std::type_index type, std::optional<std::string> name, Factory factory);
};

} // namespace platform::uikit
