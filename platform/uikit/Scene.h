#pragma once

// A scene: one instance of the application's interface, with its session, its delegate (held
// strongly, as UIKit holds it) and its activation state. This base class is itself the kind of a
// scene that shows no windows; WindowScene is the kind that does. Actions pass from a scene to
// the application. Main-thread objects: each entry checks the thread, the destructor included.

#include "platform/uikit/Responder.h"
#include "platform/uikit/SceneConnectionOptions.h"
#include "platform/uikit/SceneSession.h"

#include <memory>

namespace platform::uikit {

class Scene;

enum class SceneActivationState : int { Unattached = -1, ForegroundActive = 0, ForegroundInactive = 1, Background = 2 };

/// What UIKit tells a scene's delegate. Every event has a default that does nothing.
class SceneDelegate {
public:
    virtual ~SceneDelegate() = default;
    virtual void sceneWillConnectToSession(const std::shared_ptr<Scene>& scene,
                                           const std::shared_ptr<SceneSession>& session,
                                           const SceneConnectionOptions& options);
};

class Scene : public Responder {
public:
    explicit Scene(std::shared_ptr<SceneSession> session);
    ~Scene() override;

    std::shared_ptr<SceneSession> session() const;
    std::shared_ptr<SceneDelegate> delegate() const;
    void setDelegate(std::shared_ptr<SceneDelegate> delegate);

    SceneActivationState activationState() const;
    void setActivationState(SceneActivationState state);

    /// The application.
    std::shared_ptr<Responder> nextResponder() const override;

private:
    std::shared_ptr<SceneSession> session_;
    std::shared_ptr<SceneDelegate> delegate_;
    SceneActivationState activationState_ = SceneActivationState::Unattached;
};

} // namespace platform::uikit
