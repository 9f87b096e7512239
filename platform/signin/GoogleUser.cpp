#include "platform/signin/GoogleUser.h"

namespace platform::signin {

std::optional<foundation::URL> ProfileData::imageURL(unsigned dimension) const {
    if (!properties_.imageAddress) return std::nullopt;
    return foundation::URL::fromString(*properties_.imageAddress + "=s" + std::to_string(dimension));
}

} // namespace platform::signin
