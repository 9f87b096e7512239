#pragma once

// How small and how large the user may make a scene's windows. A scene's restrictions start with
// no minimum (zero) and no maximum (as large as the system allows). Main-thread objects: each
// entry checks the thread.

#include "platform/uikit/Geometry.h"
#include "platform/uikit/Runtime.h"

namespace platform::uikit {

class SceneSizeRestrictions : public Object {
public:
    Size minimumSize() const;
    void setMinimumSize(Size size);
    Size maximumSize() const;
    void setMaximumSize(Size size);

private:
    Size minimumSize_{};
    Size maximumSize_ = Size::unbounded();
};

} // namespace platform::uikit
