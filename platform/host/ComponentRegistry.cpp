#include "platform/host/ComponentRegistry.h"

#include "platform/diagnostics/Report.h"

#include <map>
#include <mutex>

namespace platform::host {
namespace {

struct Components {
    std::mutex mutex;
    std::map<std::string, ComponentDescriptor, std::less<>> byName;
};

Components& components() {
    static Components* instance = new Components; // never destroyed: lookups may come until exit
    return *instance;
}

} // namespace

bool ComponentRegistry::registerComponent(ComponentDescriptor descriptor) {
    Components& registry = components();
    std::unique_lock lock(registry.mutex);
    if (registry.byName.contains(descriptor.name)) {
        lock.unlock();
        diagnostics::report(diagnostics::Severity::Fatal,
                            "a native view component is already registered as '" + descriptor.name + "'");
        return false;
    }
    std::string name = descriptor.name;
    registry.byName.emplace(std::move(name), std::move(descriptor));
    return true;
}

std::optional<ComponentDescriptor> ComponentRegistry::find(std::string_view name) {
    Components& registry = components();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.byName.find(name);
    if (found == registry.byName.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> ComponentRegistry::names() {
    Components& registry = components();
    std::lock_guard lock(registry.mutex);
    std::vector<std::string> names;
    for (const auto& [name, descriptor] : registry.byName) names.push_back(name);
    return names;
}

} // namespace platform::host
