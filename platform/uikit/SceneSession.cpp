#include "platform/uikit/SceneSession.h"

#include "platform/foundation/UUID.h"

namespace platform::uikit {

SceneSession::SceneSession(SceneConfiguration configuration)
    : configuration_(std::move(configuration)), persistentIdentifier_(foundation::UUID().uuidString()) {}

} // namespace platform::uikit
