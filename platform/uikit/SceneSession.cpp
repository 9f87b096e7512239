#include "platform/uikit/SceneSession.h"

#include <uuid/uuid.h>

namespace platform::uikit {
namespace {

std::string randomIdentifier() {
    uuid_t uuid;
    uuid_generate_random(uuid);
    char text[37];
    uuid_unparse_upper(uuid, text);
    return text;
}

} // namespace

SceneSession::SceneSession(SceneConfiguration configuration)
    : configuration_(std::move(configuration)), persistentIdentifier_(randomIdentifier()) {}

} // namespace platform::uikit
