#include "platform/uikit/ViewController.h"

#include "platform/diagnostics/Report.h"

namespace platform::uikit {

std::shared_ptr<View> ViewController::view() {
    if (!view_) setView(loadView());
    return view_;
}

std::shared_ptr<View> ViewController::loadView() { return std::make_shared<View>(); }

void ViewController::setView(std::shared_ptr<View> view) {
    std::shared_ptr<View> superview;
    if (view_) {
        superview = view_->superview();
        view_->removeFromSuperview();
        view_->controller_.reset();
    }
    view_ = std::move(view);
    if (!view_) return;
    view_->controller_ = sharedAs<ViewController>();
    if (superview) superview->addSubview(view_);
}

void ViewController::present(std::shared_ptr<ViewController> controller) {
    if (!controller) return;
    if (presented_ || controller->presentingViewController()) {
        diagnostics::report(diagnostics::Severity::Warning,
                            "attempt to present a view controller while one is already presented; ignored");
        return;
    }
    // Presenting a controller that presents this one, directly or further down, would close a loop.
    for (std::shared_ptr<ViewController> presenter = sharedAs<ViewController>(); presenter;
         presenter = presenter->presentingViewController()) {
        if (presenter == controller) {
            diagnostics::report(
                diagnostics::Severity::Warning,
                "attempt to present a view controller that is already in the presentation chain; ignored");
            return;
        }
    }
    controller->presenting_ = sharedAs<ViewController>();
    presented_ = std::move(controller);
}

void ViewController::dismissPresented() {
    if (!presented_) return;
    presented_->presenting_.reset();
    presented_->beingDismissed_ = false;
    presented_.reset();
}

void ViewController::beginDismissingPresented() {
    if (presented_) presented_->beingDismissed_ = true;
}

void ViewController::adoptChild(const std::shared_ptr<ViewController>& child) {
    child->parent_ = sharedAs<ViewController>();
}

std::shared_ptr<Responder> ViewController::nextResponder() const {
    if (view_) {
        if (std::shared_ptr<View> superview = view_->superview()) return superview;
    }
    if (std::shared_ptr<ViewController> presenting = presenting_.lock()) return presenting;
    return parent_.lock();
}

} // namespace platform::uikit
