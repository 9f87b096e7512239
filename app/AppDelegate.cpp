#include "app/AppDelegate.h"

#include "app/ReactNativeDelegate.h"
#include "platform/modules/AppDependencyProvider.h"
#include "platform/modules/FrameworkHostFactory.h"
#include "platform/uikit/Runtime.h"

namespace marbletoft::app {

namespace {
// Application main makes the delegate from this class's name, asked at run time. The class names
// itself, so that the name stays "AppDelegate" whatever namespace holds it.
const platform::uikit::RegisteredClass appDelegateClass =
    platform::uikit::ClassRegistry::registerClass<AppDelegate>("AppDelegate");
} // namespace

bool AppDelegate::applicationDidFinishLaunchingWithOptions(
    platform::uikit::Application& application, const std::optional<platform::uikit::LaunchOptions>& launchOptions) {
    auto delegate = std::make_shared<ReactNativeDelegate>();
    auto factory = std::make_shared<platform::modules::FrameworkHostFactory>(delegate);
    delegate->setDependencyProvider(std::make_shared<platform::modules::AppDependencyProvider>());
    // The factory holds its delegate weakly: these keep both alive for the life of the process.
    reactNativeDelegate_ = std::move(delegate);
    reactNativeFactory_ = std::move(factory);
    return AppDelegateBase::applicationDidFinishLaunchingWithOptions(application, launchOptions);
}

} // namespace marbletoft::app
