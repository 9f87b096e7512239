/*
 * Replaces the component's content view: the old one leaves its superview first, and a null view
 * leaves the component with no content.
 */
#include "platform/host/ComponentView.h"

namespace platform::host {

void ComponentView::setContentView(std::shared_ptr<uikit::View> view) {
    if (contentView_) contentView_->removeFromSuperview();
    contentView_ = std::move(view);
    if (contentView_) addSubview(contentView_);
}

} // namespace platform::host
