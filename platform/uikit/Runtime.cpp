/*
 * Keeps one process-wide registry that maps class names to factories and types to names. add()
 * writes both, make() reads the factories, and nameOf() reads the names, falling back to the
 * demangled C++ name.
 */
#include "platform/uikit/Runtime.h"

#include "platform/foundation/NameRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace platform::uikit {
namespace {

struct Registry {
    foundation::FactoryRegistry<Object> factories{"a class"};
    std::mutex mutex; // guards names
    std::map<std::type_index, std::string> names;
};

Registry& registry() {
    static Registry* instance = new Registry; // used by static initialisers and until exit
    return *instance;
}

std::string demangled(std::type_index type) {
    int status = 0;
    // __cxa_demangle answers a malloc'd buffer and status 0 on success. On failure the mangled
    // name is kept, and free accepts null.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

} // namespace

RegisteredClass ClassRegistry::add(std::type_index type, std::optional<std::string> name, Factory factory) {
    std::string registered = name ? std::move(*name) : demangled(type);
    Registry& r = registry();
    r.factories.add(registered, std::move(factory));
    std::lock_guard lock(r.mutex);
    // emplace leaves an existing entry in place, so a type registered twice keeps its first name.
    r.names.emplace(type, registered);
    return {registered};
}

std::shared_ptr<Object> ClassRegistry::make(std::string_view name) { return registry().factories.make(name); }

std::string ClassRegistry::nameOf(std::type_index type) {
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        const auto found = r.names.find(type);
        if (found != r.names.end()) return found->second;
    }
    return demangled(type);
}

} // namespace platform::uikit
