// Makes "RururEvidurOvazoz" and "GoogleSignInButton" creatable by name from the JavaScript side as
// soon as the executable loads.

#include "RururEvidurOvazoz/HybridGoogleSignInButton.h"
#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "platform/bridge/HybridObjectRegistry.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainThread.h"

namespace marbletoft::rurur_evidur_ovazoz {
namespace {

const bool registered = platform::bridge::HybridObjectRegistry::registerConstructor(
    HybridRururEvidurOvazoz::kName, [] { return std::make_shared<HybridRururEvidurOvazoz>(); });

// A button is a view, so it is made on the main thread also when the JavaScript side asks for one.
const bool buttonRegistered = platform::bridge::HybridObjectRegistry::registerConstructor(
    HybridGoogleSignInButton::kName, []() -> std::shared_ptr<platform::bridge::HybridObject> {
        if (platform::dispatch::isMainThread()) return HybridGoogleSignInButton::make();
        std::shared_ptr<HybridGoogleSignInButton> button;
        platform::dispatch::MainQueue::sync([&] { button = HybridGoogleSignInButton::make(); });
        return button;
    });

} // namespace
} // namespace marbletoft::rurur_evidur_ovazoz
