/*
 * Starts the JavaScript host in a window. It makes a bridge with no bundle URL of its own and asks
 * the delegate where the bundle is. It builds the root view and controller through overridable
 * factory methods, then installs them and shows the window. The delegate is reached through a weak
 * reference at each question, so once the application drops it, no bundle is known.
 */
#include "platform/host/HostFactory.h"

namespace platform::host {
HostFactory::HostFactory(std::shared_ptr<DefaultHostFactoryDelegate> delegate) : delegate_(delegate) {}

void HostFactory::startWithModuleName(const std::string& moduleName, const std::shared_ptr<uikit::Window>& window,
                                      std::optional<foundation::Dictionary> initialProperties,
                                      std::optional<foundation::Dictionary> launchOptions) {
    // The bridge carries no URL, so the bundle comes only from bundleURLForBridge(), which a
    // specialisation may override.
    const HostBridge bridge(std::nullopt);
    std::shared_ptr<RootView> rootView = makeRootView({.moduleName = moduleName,
                                                       .initialProperties = std::move(initialProperties),
                                                       .launchOptions = std::move(launchOptions),
                                                       .bundleURL = bundleURLForBridge(bridge)});
    // The root view is made before the window is checked; with either one null, no controller is
    // made and the window is left as it was.
    if (!rootView || !window) return;
    std::shared_ptr<uikit::ViewController> controller = makeRootViewController();
    controller->setView(std::move(rootView));
    window->setRootViewController(std::move(controller));
    window->makeKeyAndVisible();
}

std::optional<foundation::URL> HostFactory::bundleURLForBridge(const HostBridge& bridge) const {
    // Locked once into a local, so the delegate stays alive for the whole call even if the
    // application releases it meanwhile.
    const std::shared_ptr<DefaultHostFactoryDelegate> current = delegate();
    return current ? current->sourceURLForBridge(bridge) : std::nullopt;
}

std::shared_ptr<RootView> HostFactory::makeRootView(RootViewContent content) {
    return std::make_shared<RootView>(std::move(content));
}

std::shared_ptr<uikit::ViewController> HostFactory::makeRootViewController() {
    return std::make_shared<uikit::ViewController>();
}

} // namespace platform::host
