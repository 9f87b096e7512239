#include "platform/uikit/Scene.h"

#include "platform/uikit/Application.h"

namespace platform::uikit {

void SceneDelegate::sceneWillConnectToSession(const std::shared_ptr<Scene>&, const std::shared_ptr<SceneSession>&,
                                              const SceneConnectionOptions&) {}

Scene::Scene(std::shared_ptr<SceneSession> session) : session_(std::move(session)) {}

std::shared_ptr<Responder> Scene::nextResponder() const {
    return std::static_pointer_cast<Responder>(Application::shared().shared_from_this());
}

} // namespace platform::uikit
