// Makes "RururEvidurOvazoz" creatable by name from the JavaScript side as soon as the executable loads.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "platform/bridge/HybridObjectRegistry.h"

namespace marbletoft::sign_in_bridge {
namespace {

const bool registered = platform::bridge::HybridObjectRegistry::registerConstructor(
    HybridRururEvidurOvazoz::kName, [] { return std::make_shared<HybridRururEvidurOvazoz>(); });

} // namespace
} // namespace marbletoft::sign_in_bridge
