#pragma once

// The module framework's host factory. It asks the update component where the bundle is before
// its delegate, and builds the host's root view only for a delegate of the framework's delegate
// base: a delegate that is gone or of another kind stops the process with a fatal error. It
// holds its delegate weakly, as the host's factory does. Same threads as the host's factory.

#include "platform/host/HostFactory.h"
#include "platform/modules/HostFactoryDelegate.h"

#include <memory>

namespace platform::modules {

class FrameworkHostFactory : public host::HostFactory {
public:
    explicit FrameworkHostFactory(std::shared_ptr<HostFactoryDelegate> delegate);

    std::optional<foundation::URL> bundleURLForBridge(const host::HostBridge& bridge) const override;

protected:
    std::shared_ptr<host::RootView> makeRootView(host::RootViewContent content) override;
    std::shared_ptr<uikit::ViewController> makeRootViewController() override;

private:
    /// The delegate, when it is still there and of the framework's base.
    std::shared_ptr<HostFactoryDelegate> frameworkDelegate() const;
};

} // namespace platform::modules
