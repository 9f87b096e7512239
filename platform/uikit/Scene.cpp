/*
 * Holds a scene's session, delegate and activation state behind thread-checked accessors. It also
 * links the scene to the application on the responder chain.
 */
#include "platform/uikit/Scene.h"

#include "platform/dispatch/MainThreadChecker.h"
#include "platform/uikit/Application.h"

namespace platform::uikit {

// The default does nothing, so a delegate overrides only the events it needs.
void SceneDelegate::sceneWillConnectToSession(const std::shared_ptr<Scene>&, const std::shared_ptr<SceneSession>&,
                                              const SceneConnectionOptions&) {}

Scene::Scene(std::shared_ptr<SceneSession> session) : session_(std::move(session)) {
    dispatch::requireMainThread("-[UIScene initWithSession:connectionOptions:]");
}

// A scene is released wherever its last owner lets go. So the destructor uses the reporting check,
// where every other entry uses the requiring one.
Scene::~Scene() { dispatch::reportUnlessMainThread("-[UIScene dealloc]"); }

std::shared_ptr<SceneSession> Scene::session() const {
    dispatch::requireMainThread("-[UIScene session]");
    return session_;
}

std::shared_ptr<SceneDelegate> Scene::delegate() const {
    dispatch::requireMainThread("-[UIScene delegate]");
    return delegate_;
}

void Scene::setDelegate(std::shared_ptr<SceneDelegate> delegate) {
    dispatch::requireMainThread("-[UIScene setDelegate:]");
    delegate_ = std::move(delegate);
}

SceneActivationState Scene::activationState() const {
    dispatch::requireMainThread("-[UIScene activationState]");
    return activationState_;
}

void Scene::setActivationState(SceneActivationState state) {
    dispatch::requireMainThread("-[UIScene setActivationState:]");
    activationState_ = state;
}

// Answers the shared application, cast to Responder, so any action a scene does not implement
// passes on to the application.
std::shared_ptr<Responder> Scene::nextResponder() const {
    dispatch::requireMainThread("-[UIScene nextResponder]");
    return std::static_pointer_cast<Responder>(Application::shared().shared_from_this());
}

} // namespace platform::uikit
