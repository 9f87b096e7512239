#include "platform/uikit/View.h"

#include "platform/diagnostics/Report.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/Window.h"

#include <algorithm>

namespace platform::uikit {

void View::addSubview(const std::shared_ptr<View>& view) {
    if (!view) return;
    // A view inside itself would make the tree a loop that every walk up it follows for ever.
    for (std::shared_ptr<View> ancestor = sharedAs<View>(); ancestor; ancestor = ancestor->superview()) {
        if (ancestor == view) {
            diagnostics::report(diagnostics::Severity::Warning, "attempt to add a view inside itself; ignored");
            return;
        }
    }
    view->removeFromSuperview();
    view->superview_ = sharedAs<View>();
    subviews_.push_back(view);
}

void View::removeFromSuperview() {
    const std::shared_ptr<View> superview = superview_.lock();
    superview_.reset();
    if (!superview) return;
    auto& siblings = superview->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), sharedAs<View>()), siblings.end());
}

std::shared_ptr<Window> View::window() const {
    const std::shared_ptr<View> superview = superview_.lock();
    return superview ? superview->window() : nullptr;
}

bool View::becomeFirstResponder() {
    const std::shared_ptr<Window> containing = window();
    if (!containing) return false;
    containing->setFirstResponder(sharedAs<Responder>());
    return true;
}

std::shared_ptr<Responder> View::nextResponder() const {
    if (std::shared_ptr<ViewController> controller = controller_.lock()) return controller;
    return superview_.lock();
}

} // namespace platform::uikit
