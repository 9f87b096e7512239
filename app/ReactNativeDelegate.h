#pragma once

// The JavaScript host factory's delegate: it says where the bundle is. A bridge that already
// carries a bundle URL gets that URL back; otherwise the answer is bundleURL(), asked through
// virtual dispatch so that a specialisation's own answer counts. The bundle is the resource
// "main.jsbundle" of the main bundle, or none when it is missing. Changes nothing, so it may be
// asked on any thread.

#include "platform/modules/HostFactoryDelegate.h"

namespace marbletoft::app {

class ReactNativeDelegate : public platform::modules::HostFactoryDelegate {
public:
    std::optional<platform::foundation::URL>
    sourceURLForBridge(const platform::host::HostBridge& bridge) const override;
    std::optional<platform::foundation::URL> bundleURL() const override;
};

} // namespace marbletoft::app
