/*
 * Host factory that prefers the update component's launch bundle and needs a live
 * HostFactoryDelegate to build the root view.
 */
#include "platform/modules/FrameworkHostFactory.h"

#include "platform/diagnostics/Report.h"
#include "platform/modules/UpdateComponent.h"

namespace platform::modules {

FrameworkHostFactory::FrameworkHostFactory(std::shared_ptr<HostFactoryDelegate> delegate)
    : host::HostFactory(std::move(delegate)) {}

std::optional<foundation::URL> FrameworkHostFactory::bundleURLForBridge(const host::HostBridge& bridge) const {
    // An update's bundle, when there is one, wins over whatever the base factory would answer.
    if (std::optional<foundation::URL> update = UpdateComponent::shared().launchBundleURL()) return update;
    return host::HostFactory::bundleURLForBridge(bridge);
}

std::shared_ptr<HostFactoryDelegate> FrameworkHostFactory::frameworkDelegate() const {
    // Null both when the weakly held delegate is gone and when it is of another class.
    return std::dynamic_pointer_cast<HostFactoryDelegate>(delegate());
}

std::shared_ptr<host::RootView> FrameworkHostFactory::makeRootView(host::RootViewContent content) {
    if (!frameworkDelegate())
        diagnostics::fatalError(
            "FrameworkHostFactory: the factory's delegate is gone or does not derive from HostFactoryDelegate");
    return host::HostFactory::makeRootView(std::move(content));
}

std::shared_ptr<uikit::ViewController> FrameworkHostFactory::makeRootViewController() {
    const std::shared_ptr<HostFactoryDelegate> current = frameworkDelegate();
    // Without a framework delegate this falls back to the base factory's controller instead of
    // stopping.
    return current ? current->createRootViewController() : host::HostFactory::makeRootViewController();
}

} // namespace platform::modules
