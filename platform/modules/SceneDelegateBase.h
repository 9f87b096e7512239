#pragma once

// The module framework's scene-delegate base: a UIKit responder acting as a window scene's
// delegate, with a window of its own. When a window scene connects it requires the application
// delegate to be of the framework's application-delegate base, to implement the host-factory
// provider interface and to give a factory (any of these missing stops the process with a fatal
// error); it makes a window for the scene, stores it here and in the application delegate,
// starts the JavaScript host in it with the provider's root module name, and then hands what the
// scene was opened with (URLs, user activities, a shortcut item) to the framework. For any other
// kind of scene it does nothing. Main thread.

#include "platform/uikit/ApplicationDelegate.h"
#include "platform/uikit/Responder.h"
#include "platform/uikit/Scene.h"
#include "platform/uikit/Window.h"

#include <memory>
#include <optional>

namespace platform::modules {

class SceneDelegateBase : public uikit::Responder, public uikit::SceneDelegate {
public:
    void sceneWillConnectToSession(const std::shared_ptr<uikit::Scene>& scene,
                                   const std::shared_ptr<uikit::SceneSession>& session,
                                   const uikit::SceneConnectionOptions& options) override;

    std::shared_ptr<uikit::Window> window() const { return window_; }
    void setWindow(std::shared_ptr<uikit::Window> window) { window_ = std::move(window); }

    /// The launch options the host is started with: what the scene was opened with, or none
    /// when it was opened with nothing.
    static std::optional<uikit::LaunchOptions> launchOptionsFrom(const uikit::SceneConnectionOptions& options);

private:
    std::shared_ptr<uikit::Window> window_;
};

} // namespace platform::modules
