/*
 * Builds window scenes and answers for their windows. The features chosen at construction decide
 * once whether the title bar and size restrictions exist; there are no setters for them. Windows
 * join through Window::makeForScene(), which calls the private addWindow().
 */
#include "platform/uikit/WindowScene.h"

#include "platform/dispatch/MainThreadChecker.h"
#include "platform/uikit/Window.h"

namespace platform::uikit {

WindowScene::WindowScene(std::shared_ptr<SceneSession> session, WindowSceneFeatures features)
    : Scene(std::move(session)),
      titlebar_(features.titlebar == Presence::Present ? std::make_shared<Titlebar>() : nullptr),
      sizeRestrictions_(features.sizeRestrictions == Presence::Present ? std::make_shared<SceneSizeRestrictions>()
                                                                       : nullptr) {}

std::shared_ptr<WindowScene> WindowScene::make(WindowSceneFeatures features) {
    // Each call makes a new session whose configuration is named "Default Configuration".
    return std::make_shared<WindowScene>(
        std::make_shared<SceneSession>(SceneConfiguration{.name = "Default Configuration"}), features);
}

std::shared_ptr<Titlebar> WindowScene::titlebar() const {
    dispatch::requireMainThread("-[UIWindowScene titlebar]");
    return titlebar_;
}

std::shared_ptr<SceneSizeRestrictions> WindowScene::sizeRestrictions() const {
    dispatch::requireMainThread("-[UIWindowScene sizeRestrictions]");
    return sizeRestrictions_;
}

std::vector<std::shared_ptr<Window>> WindowScene::windows() const {
    dispatch::requireMainThread("-[UIWindowScene windows]");
    return windows_;
}

std::shared_ptr<Window> WindowScene::keyWindow() const {
    dispatch::requireMainThread("-[UIWindowScene keyWindow]");
    // Scans the windows in the order they were added and returns the first that the application
    // reports as key. The application has one key window, so at most one can match.
    for (const auto& window : windows_)
        if (window->isKeyWindow()) return window;
    return nullptr;
}

} // namespace platform::uikit
