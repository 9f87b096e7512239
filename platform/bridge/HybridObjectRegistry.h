#pragma once

// The constructors of native objects by name. Subsystems register theirs from static initialisers
// when the executable loads; the JavaScript side then asks for an object by name and each request
// gets a new object. Any thread. A name registered twice is a fatal error, and the first
// constructor stays.

#include "platform/bridge/HybridObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::bridge {

class HybridObjectRegistry {
public:
    using Constructor = std::function<std::shared_ptr<HybridObject>()>;

    /// Answers true once the constructor is registered, so that a static initialiser can be written
    /// as `static const bool registered = registerConstructor(...);`.
    static bool registerConstructor(std::string name, Constructor constructor);

    /// A new object from the constructor registered as `name`, or nullptr when there is none.
    static std::shared_ptr<HybridObject> create(std::string_view name);
};

} // namespace platform::bridge
