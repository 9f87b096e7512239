#include "app/ReactNativeDelegate.h"

#include "platform/foundation/Bundle.h"

namespace marbletoft::app {

// Prefers the bridge's own bundle URL; the fallback looks up "main.jsbundle" in the main bundle,
// empty when absent.
std::optional<platform::foundation::URL>
ReactNativeDelegate::sourceURLForBridge(const platform::host::HostBridge& bridge) const {
    if (bridge.bundleURL()) return bridge.bundleURL();
    return bundleURL();
}

std::optional<platform::foundation::URL> ReactNativeDelegate::bundleURL() const {
    return platform::foundation::Bundle::main().URLForResource("main", "jsbundle");
}

} // namespace marbletoft::app
