#pragma once

// Sizes in points, as windows and scenes measure them.

#include <limits>

namespace platform::uikit {

struct Size {
    double width = 0;
    double height = 0;

    /// As large as the system allows, in each direction.
    static constexpr Size unbounded() {
        return {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    }
    bool operator==(const Size& other) const = default;
};

} // namespace platform::uikit
