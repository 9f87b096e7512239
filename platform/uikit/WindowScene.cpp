#include "platform/uikit/WindowScene.h"

#include "platform/uikit/Window.h"

namespace platform::uikit {

WindowScene::WindowScene(std::shared_ptr<SceneSession> session, WindowSceneFeatures features)
    : Scene(std::move(session)),
      titlebar_(features.titlebar == Presence::Present ? std::make_shared<Titlebar>() : nullptr),
      sizeRestrictions_(features.sizeRestrictions == Presence::Present ? std::make_shared<SceneSizeRestrictions>()
                                                                       : nullptr) {}

std::shared_ptr<WindowScene> WindowScene::make(WindowSceneFeatures features) {
    return std::make_shared<WindowScene>(
        std::make_shared<SceneSession>(SceneConfiguration{.name = "Default Configuration"}), features);
}

std::shared_ptr<Window> WindowScene::keyWindow() const {
    for (const auto& window : windows_)
        if (window->isKeyWindow()) return window;
    return nullptr;
}

} // namespace platform::uikit
