#pragma once

// A native object that is also a native view: the bridge's generated component for the view shows
// view() as its content, hands the object each property change through the object's generated
// setters, and tells it when a batch of changes begins and ends and when the JavaScript side
// dropped the view (by default these do nothing). The same object reaches the JavaScript side
// through the view's "hybridRef" property. Property changes from the host arrive on the main thread.

#include "platform/bridge/HybridObject.h"
#include "platform/uikit/View.h"

#include <memory>

namespace platform::bridge {

class HybridView : public HybridObject {
public:
    using HybridObject::HybridObject;

    /// The native view, the same one for the object's whole life. Main thread.
    virtual std::shared_ptr<uikit::View> view() = 0;

    virtual void beforeUpdate() {}
    virtual void afterUpdate() {}
    virtual void onDropView() {}
};

} // namespace platform::bridge
