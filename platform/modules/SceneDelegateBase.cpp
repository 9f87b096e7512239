/*
 * Sets up a window scene as it connects, on the main thread. The application delegate is checked
 * as the framework's base, as a host-factory provider, and for a factory, and the process stops if
 * any of these is missing. Then a window is made and stored, and the host is started in it. What
 * the scene was opened with goes into the launch options and, afterwards, to the application
 * delegate's handlers.
 */
#include "platform/modules/SceneDelegateBase.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainThread.h"
#include "platform/modules/AppDelegateBase.h"
#include "platform/modules/HostFactoryProvider.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/WindowScene.h"

namespace platform::modules {
namespace {

[[noreturn]] void stop(const std::string& why) { diagnostics::fatalError("SceneDelegateBase: " + why); }

} // namespace

void SceneDelegateBase::sceneWillConnectToSession(const std::shared_ptr<uikit::Scene>& scene,
                                                  const std::shared_ptr<uikit::SceneSession>&,
                                                  const uikit::SceneConnectionOptions& options) {
    const auto windowScene = std::dynamic_pointer_cast<uikit::WindowScene>(scene);
    // Any other kind of scene returns here, before the main-thread check.
    if (!windowScene) return;
    if (!dispatch::isMainThread()) stop("a scene must connect on the main thread");

    uikit::Application& application = uikit::Application::shared();
    const std::shared_ptr<uikit::ApplicationDelegate> delegate = application.delegate();
    const auto appDelegate = std::dynamic_pointer_cast<AppDelegateBase>(delegate);
    // The same delegate must pass both casts; stop() never returns, so later lines see non-null
    // pointers.
    if (!appDelegate) stop("the application delegate must derive from AppDelegateBase");
    const auto provider = std::dynamic_pointer_cast<HostFactoryProvider>(delegate);
    if (!provider) stop("the application delegate must implement HostFactoryProvider");
    const std::shared_ptr<host::HostFactory> factory = provider->factory();
    if (!factory) stop("the application delegate gives no host factory");

    std::shared_ptr<uikit::Window> window = uikit::Window::makeForScene(windowScene);
    setWindow(window);
    // The window is stored here and in the provider before the host starts in it.
    provider->setWindow(window);
    factory->startWithModuleName(provider->rootModuleName(), window, std::nullopt, launchOptionsFrom(options));

    // Handed over after the host has started, in this order: every URL, every user activity, then
    // the shortcut item.
    for (const uikit::OpenURLContext& context : options.urlContexts)
        appDelegate->applicationOpenURL(application, context);
    for (const uikit::UserActivity& activity : options.userActivities)
        appDelegate->applicationContinueUserActivity(application, activity);
    if (options.shortcutItem) appDelegate->applicationPerformActionForShortcutItem(application, *options.shortcutItem);
}

std::optional<uikit::LaunchOptions> SceneDelegateBase::launchOptionsFrom(const uikit::SceneConnectionOptions& options) {
    uikit::LaunchOptions launchOptions;
    // Only the first URL and the first user activity enter the launch options; every one still
    // reaches the delegate.
    if (!options.urlContexts.empty())
        launchOptions.set(std::string(uikit::launchOptionsURLKey),
                          foundation::Value::text(options.urlContexts.front().url.absoluteString()));
    if (!options.userActivities.empty())
        launchOptions.set(std::string(uikit::launchOptionsUserActivityTypeKey),
                          foundation::Value::text(options.userActivities.front().activityType));
    if (options.shortcutItem)
        launchOptions.set(std::string(uikit::launchOptionsShortcutItemKey),
                          foundation::Value::text(options.shortcutItem->type));
    if (launchOptions.empty()) return std::nullopt;
    return launchOptions;
}

} // namespace platform::modules
