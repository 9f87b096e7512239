/*
 * Stores the configuration the session is made from. The persistent identifier is drawn once from
 * a new UUID, so it stays fixed for the session's life.
 */
#include "platform/uikit/SceneSession.h"

#include "platform/dispatch/MainThreadChecker.h"
#include "platform/foundation/UUID.h"

namespace platform::uikit {

SceneSession::SceneSession(SceneConfiguration configuration)
    : configuration_(std::move(configuration)), persistentIdentifier_(foundation::UUID().uuidString()) {}

const SceneConfiguration& SceneSession::configuration() const {
    dispatch::requireMainThread("-[UISceneSession configuration]");
    return configuration_;
}

// The configuration's role, which defaults to the window-application role.
const std::string& SceneSession::role() const {
    dispatch::requireMainThread("-[UISceneSession role]");
    return configuration_.role;
}

const std::string& SceneSession::persistentIdentifier() const {
    dispatch::requireMainThread("-[UISceneSession persistentIdentifier]");
    return persistentIdentifier_;
}

} // namespace platform::uikit
