#include "app/ReactNativeDelegate.h"

#include "platform/foundation/Bundle.h"

std::optional<platform::foundation::URL> ReactNativeDelegate::sourceURLForBridge(
    const platform::host::Bridge& bridge) const {
    if (bridge.bundleURL()) return bridge.bundleURL();
    return bundleURL();
}

std::optional<platform::foundation::URL> ReactNativeDelegate::bundleURL() const {
    return platform::foundation::Bundle::main().URLForResource("main", "jsbundle");
}
