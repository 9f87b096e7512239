#pragma once

// A native view component as the host mounts it: a view of its own whose content view shows the
// component. The host hands it each batch of property changes as props parsed on the JavaScript
// thread, together with the props of the batch before (none on the first mount), then tells it the
// batch is over. When the JavaScript side drops the view, the host tells it so and, if the
// component allows it, keeps it to serve a later mount of the same component. Main-thread objects.

#include "platform/uikit/View.h"

#include <memory>

namespace platform::host {

/// A component's props as parsed from the JavaScript side's values. Immutable once made.
class Props {
public:
    virtual ~Props() = default;
};

class ComponentView : public uikit::View {
public:
    virtual void updateProps(const std::shared_ptr<const Props>& props,
                             const std::shared_ptr<const Props>& oldProps) = 0;
    /// The end of a batch of property changes.
    virtual void finalizeUpdates() {}
    /// The JavaScript side dropped this view.
    virtual void prepareForRecycle() {}
    /// Whether the host may use this view again for another mount. By default it may.
    virtual bool shouldBeRecycled() const { return true; }

    std::shared_ptr<uikit::View> contentView() const { return contentView_; }
    /// Shows `view` as the component's content, in place of the previous one.
    void setContentView(std::shared_ptr<uikit::View> view);

private:
    std::shared_ptr<uikit::View> contentView_;
};

} // namespace platform::host
