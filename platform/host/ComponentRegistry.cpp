/*
 * Keeps the native view components in one process-wide name registry, made on first use, and hands
 * registration, lookup and the list of names straight to it.
 */
#include "platform/host/ComponentRegistry.h"

#include "platform/foundation/NameRegistry.h"

namespace platform::host {
namespace {

foundation::NameRegistry<ComponentDescriptor>& components() {
    // Never destroyed: lookups may come until exit.
    static auto* instance = new foundation::NameRegistry<ComponentDescriptor>("a native view component");
    return *instance;
}

} // namespace

bool ComponentRegistry::registerComponent(ComponentDescriptor descriptor) {
    // The name is copied out before the descriptor is moved into the registry, so the key is not
    // read from a moved-from descriptor.
    std::string name = descriptor.name;
    components().add(std::move(name), std::move(descriptor));
    return true;
}

std::optional<ComponentDescriptor> ComponentRegistry::find(std::string_view name) { return components().find(name); }

std::vector<std::string> ComponentRegistry::names() { return components().names(); }

} // namespace platform::host
