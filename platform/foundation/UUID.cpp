/*
 * Fills the sixteen bytes from libuuid's random generator and formats them with its upper-case
 * unparser, keeping the 36 characters before the NUL.
 */
#include "platform/foundation/UUID.h"

#include <uuid/uuid.h>

namespace platform::foundation {

static_assert(sizeof(uuid_t) == 16);

UUID::UUID() { uuid_generate_random(bytes_.data()); }

std::string UUID::uuidString() const {
    char text[37] = {}; // 36 characters and the terminating NUL
    uuid_unparse_upper(bytes_.data(), text);
    return std::string(text, 36);
}

} // namespace platform::foundation
