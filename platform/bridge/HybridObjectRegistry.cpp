#include "platform/bridge/HybridObjectRegistry.h"

#include "platform/diagnostics/Report.h"

#include <map>
#include <mutex>

namespace platform::bridge {
namespace {

struct Constructors {
    std::mutex mutex;
    std::map<std::string, HybridObjectRegistry::Constructor, std::less<>> byName;
};

// Built on first use, so that registrations from any static initialiser find it ready.
Constructors& constructors() {
    static Constructors* instance = new Constructors; // never destroyed: lookups may come until exit
    return *instance;
}

} // namespace

bool HybridObjectRegistry::registerConstructor(std::string name, Constructor constructor) {
    Constructors& registry = constructors();
    std::unique_lock lock(registry.mutex);
    if (registry.byName.contains(name)) {
        lock.unlock();
        diagnostics::report(diagnostics::Severity::Fatal, "a native object is already registered as '" + name + "'");
        return false;
    }
    registry.byName.emplace(std::move(name), std::move(constructor));
    return true;
}

std::shared_ptr<HybridObject> HybridObjectRegistry::create(std::string_view name) {
    Constructor constructor;
    {
        Constructors& registry = constructors();
        std::lock_guard lock(registry.mutex);
        const auto found = registry.byName.find(name);
        if (found == registry.byName.end()) return nullptr;
        constructor = found->second;
    }
    return constructor(); // outside the lock: a constructor may itself look something up
}

} // namespace platform::bridge
