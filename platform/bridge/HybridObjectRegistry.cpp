#include "platform/bridge/HybridObjectRegistry.h"

#include "platform/foundation/NameRegistry.h"

namespace platform::bridge {
namespace {

// Built on first use, so that registrations from any static initialiser find it ready.
foundation::FactoryRegistry<HybridObject>& constructors() {
    // Never destroyed: lookups may come until exit.
    static auto* instance = new foundation::FactoryRegistry<HybridObject>("a native object");
    return *instance;
}

} // namespace

bool HybridObjectRegistry::registerConstructor(std::string name, Constructor constructor) {
    constructors().add(std::move(name), std::move(constructor));
    return true;
}

std::shared_ptr<HybridObject> HybridObjectRegistry::create(std::string_view name) { return constructors().make(name); }

} // namespace platform::bridge
