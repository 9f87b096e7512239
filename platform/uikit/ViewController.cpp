/*
 * Links a controller to its view and to other controllers. It owns its view, which view() makes
 * lazily through loadView(), and the view points back weakly through controller_. A presenter owns
 * its presented controller in presented_, while the presented one points back weakly in
 * presenting_; parent_ is weak as well. Dismissal takes two steps: beginDismissingPresented()
 * marks the controller, and dismissPresented() releases it.
 */
#include "platform/uikit/ViewController.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainThreadChecker.h"

namespace platform::uikit {

ViewController::ViewController() { dispatch::requireMainThread("-[UIViewController init]"); }

ViewController::~ViewController() { dispatch::reportUnlessMainThread("-[UIViewController dealloc]"); }

std::shared_ptr<View> ViewController::view() {
    dispatch::requireMainThread("-[UIViewController view]");
    // The first call runs loadView() and installs its result through setView(). Later calls return
    // the same view until setView() replaces it.
    if (!view_) setView(loadView());
    return view_;
}

bool ViewController::isViewLoaded() const {
    dispatch::requireMainThread("-[UIViewController isViewLoaded]");
    return view_ != nullptr;
}

std::shared_ptr<View> ViewController::loadView() {
    dispatch::requireMainThread("-[UIViewController loadView]");
    return std::make_shared<View>();
}

void ViewController::setView(std::shared_ptr<View> view) {
    dispatch::requireMainThread("-[UIViewController setView:]");
    // The old view's superview is read before detaching, so the new view can go into the same
    // parent, appended at its end. With null, the old view is only detached, and the next view()
    // call loads a fresh one.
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

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    dispatch::requireMainThread("-[UIViewController presentedViewController]");
    return presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    dispatch::requireMainThread("-[UIViewController presentingViewController]");
    return presenting_.lock();
}

std::shared_ptr<ViewController> ViewController::parentViewController() const {
    dispatch::requireMainThread("-[UIViewController parentViewController]");
    return parent_.lock();
}

void ViewController::present(std::shared_ptr<ViewController> controller) {
    dispatch::requireMainThread("-[UIViewController presentViewController:animated:completion:]");
    if (!controller) return;
    // Refused when this controller already presents one, or when `controller` is presented by
    // another.
    if (presented_ || controller->presentingViewController()) {
        diagnostics::warn("attempt to present a view controller while one is already presented; ignored");
        return;
    }
    // Presenting a controller that presents this one, directly or further down, would close a loop.
    for (std::shared_ptr<ViewController> presenter = sharedAs<ViewController>(); presenter;
         presenter = presenter->presentingViewController()) {
        // Example: A presents B. B->present(A) walks B, then A, and refuses. Presenting itself is
        // caught on the first step.
        if (presenter == controller) {
            diagnostics::warn(
                "attempt to present a view controller that is already in the presentation chain; ignored");
            return;
        }
    }
    // The presenter owns the presented controller and the link back is weak, so the two never own
    // each other.
    controller->presenting_ = sharedAs<ViewController>();
    presented_ = std::move(controller);
}

void ViewController::dismissPresented() {
    dispatch::requireMainThread("-[UIViewController dismissViewControllerAnimated:completion:]");
    if (!presented_) return;
    presented_->presenting_.reset();
    // Clearing the flag lets the controller be presented again without reading as being dismissed.
    presented_->beingDismissed_ = false;
    presented_.reset();
}

void ViewController::beginDismissingPresented() {
    dispatch::requireMainThread("-[UIViewController beginDismissingPresented]");
    if (presented_) presented_->beingDismissed_ = true;
}

bool ViewController::isBeingDismissed() const {
    dispatch::requireMainThread("-[UIViewController isBeingDismissed]");
    return beingDismissed_;
}

void ViewController::adoptChild(const std::shared_ptr<ViewController>& child) {
    dispatch::requireMainThread("-[UIViewController addChildViewController:]");
    // Sets only the child's weak parent link; this controller keeps no list of children.
    child->parent_ = sharedAs<ViewController>();
}

std::shared_ptr<Responder> ViewController::nextResponder() const {
    dispatch::requireMainThread("-[UIViewController nextResponder]");
    // The order is the view's superview, then the presenter, then the parent; the result is null
    // when none of them is there.
    if (view_) {
        if (std::shared_ptr<View> superview = view_->superview()) return superview;
    }
    if (std::shared_ptr<ViewController> presenting = presenting_.lock()) return presenting;
    return parent_.lock();
}

} // namespace platform::uikit
