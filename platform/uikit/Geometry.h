#pragma once

// Points, sizes and rectangles in points, as windows, scenes and views measure them.

#include <limits>

namespace platform::uikit {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point& other) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    /// As large as the system allows, in each direction.
    static constexpr Size unbounded() {
        return {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    }
    bool operator==(const Size& other) const = default;
};

struct Rect {
    Point origin;
    Size size;
    bool operator==(const Rect& other) const = default;
};

} // namespace platform::uikit
