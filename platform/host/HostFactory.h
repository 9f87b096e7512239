#pragma once

// The JavaScript host's factory. It starts the host in a window: it makes a bridge, asks where
// the bundle is, makes the root view for the root module and shows it in the window through a
// root view controller, and makes the window key and visible. It holds its delegate weakly (the
// application keeps the delegate); with the delegate gone it knows no bundle. Starting belongs to
// the main thread; the bundle question may be asked on any thread. Specialisations (the module
// framework's factory) may answer the bundle question first or check the delegate.

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"
#include "platform/host/DefaultHostFactoryDelegate.h"
#include "platform/host/HostBridge.h"
#include "platform/host/RootView.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/Window.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::host {

class HostFactory {
public:
    explicit HostFactory(std::shared_ptr<DefaultHostFactoryDelegate> delegate);
    virtual ~HostFactory() = default;
    HostFactory(const HostFactory&) = delete;
    HostFactory& operator=(const HostFactory&) = delete;

    /// The delegate, while somebody else keeps it.
    std::shared_ptr<DefaultHostFactoryDelegate> delegate() const { return delegate_.lock(); }

    void startWithModuleName(const std::string& moduleName, const std::shared_ptr<uikit::Window>& window,
                             std::optional<foundation::Dictionary> initialProperties,
                             std::optional<foundation::Dictionary> launchOptions);

    /// Where the bundle is, for the bridge that will load it: the delegate's answer.
    virtual std::optional<foundation::URL> bundleURLForBridge(const HostBridge& bridge) const;

protected:
    /// The view that renders the root module, or null when the host cannot start (reported).
    virtual std::shared_ptr<RootView> makeRootView(RootViewContent content);
    /// The controller whose view is the root view.
    virtual std::shared_ptr<uikit::ViewController> makeRootViewController();

private:
    std::weak_ptr<DefaultHostFactoryDelegate> delegate_;
};

} // namespace platform::host
