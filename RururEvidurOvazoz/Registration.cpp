// Makes "RururEvidurOvazoz" creatable by name from the JavaScript side as soon as the executable loads.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "platform/bridge/HybridObjectRegistry.h"

namespace marbletoft::rurur_evidur_ovazoz {
namespace {

const bool registered = platform::bridge::HybridObjectRegistry::registerConstructor(
    HybridRururEvidurOvazoz::kName, [] { return std::make_shared<HybridRururEvidurOvazoz>(); });

} // namespace
} // namespace marbletoft::rurur_evidur_ovazoz
