/*
 * Stores the minimum and maximum window sizes behind thread-checked accessors.
 */
#include "platform/uikit/SceneSizeRestrictions.h"

#include "platform/dispatch/MainThreadChecker.h"

namespace platform::uikit {

Size SceneSizeRestrictions::minimumSize() const {
    dispatch::requireMainThread("-[UISceneSizeRestrictions minimumSize]");
    return minimumSize_;
}

// Sizes are stored as given; neither setter compares the minimum with the maximum.
void SceneSizeRestrictions::setMinimumSize(Size size) {
    dispatch::requireMainThread("-[UISceneSizeRestrictions setMinimumSize:]");
    minimumSize_ = size;
}

// Answers Size::unbounded() until a maximum is set.
Size SceneSizeRestrictions::maximumSize() const {
    dispatch::requireMainThread("-[UISceneSizeRestrictions maximumSize]");
    return maximumSize_;
}

void SceneSizeRestrictions::setMaximumSize(Size size) {
    dispatch::requireMainThread("-[UISceneSizeRestrictions setMaximumSize:]");
    maximumSize_ = size;
}

} // namespace platform::uikit
