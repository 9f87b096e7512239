/*
 * Keeps the view tree and each view's own state. Parents own their children through subviews_,
 * while children point back through a weak superview_, so the tree has no ownership cycle.
 * addSubview() and removeFromSuperview() keep the two sides in step. Walks up that weak chain
 * answer window(), receivesTouches() and constraintsAffectingLayoutForAxis(). nextResponder()
 * prefers the owning controller over the superview.
 */
#include "platform/uikit/View.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainThreadChecker.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/Window.h"

#include <algorithm>

namespace platform::uikit {

View::View(Rect frame) : frame_(frame) { dispatch::requireMainThread("-[UIView initWithFrame:]"); }

// Only the frame comes from the archive, under the key "frame"; every other field takes its
// default.
View::View(const Coder& coder) : frame_(coder.decodeRectForKey("frame")) {
    dispatch::requireMainThread("-[UIView initWithCoder:]");
}

View::~View() { dispatch::reportUnlessMainThread("-[UIView dealloc]"); }

void View::addSubview(const std::shared_ptr<View>& view) {
    dispatch::requireMainThread("-[UIView addSubview:]");
    if (!view) return;
    // A view inside itself would make the tree a loop that every walk up it follows for ever.
    for (std::shared_ptr<View> ancestor = sharedAs<View>(); ancestor; ancestor = ancestor->superview()) {
        // Example: A holds B. B->addSubview(A) walks B, then A, matches A and refuses;
        // a->addSubview(a) is refused on the first step.
        if (ancestor == view) {
            diagnostics::warn("attempt to add a view inside itself; ignored");
            return;
        }
    }
    // Detaching first keeps a view in only one subviews_ list. Re-adding a child to its own parent
    // removes it and appends it again, which moves it to the end of the list, the front.
    view->removeFromSuperview();
    view->superview_ = sharedAs<View>();
    subviews_.push_back(view);
}

void View::removeFromSuperview() {
    dispatch::requireMainThread("-[UIView removeFromSuperview]");
    // The parent is locked before the reset so it stays alive while this view is erased from it.
    // superview_ is cleared even when the parent is already gone.
    const std::shared_ptr<View> superview = superview_.lock();
    superview_.reset();
    if (!superview) return;
    auto& siblings = superview->subviews_;
    // Erase-remove drops every entry that is this view and keeps the siblings' order.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), sharedAs<View>()), siblings.end());
}

std::shared_ptr<Window> View::window() const {
    dispatch::requireMainThread("-[UIView window]");
    const std::shared_ptr<View> superview = superview_.lock();
    // Recurses up the superviews until Window's override answers itself. A tree whose top is not a
    // window answers null.
    return superview ? superview->window() : nullptr;
}

bool View::becomeFirstResponder() {
    dispatch::requireMainThread("-[UIView becomeFirstResponder]");
    const std::shared_ptr<Window> containing = window();
    if (!containing) return false;
    // The window keeps the responder weakly, so this view stays first responder only while
    // something else keeps it alive.
    containing->setFirstResponder(sharedAs<Responder>());
    return true;
}

std::shared_ptr<Responder> View::nextResponder() const {
    dispatch::requireMainThread("-[UIView nextResponder]");
    // A controller's view hands on to its controller rather than its superview; the controller
    // then goes on to that superview.
    if (std::shared_ptr<ViewController> controller = controller_.lock()) return controller;
    return superview_.lock();
}

Rect View::frame() const {
    dispatch::requireMainThread("-[UIView frame]");
    return frame_;
}

void View::setFrame(Rect frame) {
    dispatch::requireMainThread("-[UIView setFrame:]");
    frame_ = frame;
}

double View::alpha() const {
    dispatch::requireMainThread("-[UIView alpha]");
    return alpha_;
}

void View::setAlpha(double alpha) {
    dispatch::requireMainThread("-[UIView setAlpha:]");
    alpha_ = alpha;
}

bool View::isUserInteractionEnabled() const {
    dispatch::requireMainThread("-[UIView isUserInteractionEnabled]");
    return userInteractionEnabled_;
}

void View::setUserInteractionEnabled(bool enabled) {
    dispatch::requireMainThread("-[UIView setUserInteractionEnabled:]");
    userInteractionEnabled_ = enabled;
}

bool View::receivesTouches() const {
    for (std::shared_ptr<const View> view = sharedAs<const View>(); view; view = view->superview())
        if (!view->isUserInteractionEnabled()) return false;
    return true;
}

Size View::intrinsicContentSize() const {
    dispatch::requireMainThread("-[UIView intrinsicContentSize]");
    // Both axes answer kViewNoIntrinsicMetric (-1) here; subclasses with content override this.
    return {kViewNoIntrinsicMetric, kViewNoIntrinsicMetric};
}

void View::invalidateIntrinsicContentSize() {
    dispatch::requireMainThread("-[UIView invalidateIntrinsicContentSize]");
    ++intrinsicContentSizeInvalidations_;
}

int View::intrinsicContentSizeInvalidationsForTesting() const {
    dispatch::requireMainThread("-[UIView invalidateIntrinsicContentSize]");
    return intrinsicContentSizeInvalidations_;
}

bool View::translatesAutoresizingMaskIntoConstraints() const {
    dispatch::requireMainThread("-[UIView translatesAutoresizingMaskIntoConstraints]");
    return translatesAutoresizingMaskIntoConstraints_;
}

void View::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    dispatch::requireMainThread("-[UIView setTranslatesAutoresizingMaskIntoConstraints:]");
    translatesAutoresizingMaskIntoConstraints_ = translates;
}

LayoutXAxisAnchor View::leadingAnchor() const {
    dispatch::requireMainThread("-[UIView leadingAnchor]");
    // Each anchor pairs this view with one layout attribute. The anchor methods differ only in the
    // attribute and the anchor type.
    return {sharedAs<View>(), LayoutAttribute::Leading};
}

LayoutXAxisAnchor View::trailingAnchor() const {
    dispatch::requireMainThread("-[UIView trailingAnchor]");
    return {sharedAs<View>(), LayoutAttribute::Trailing};
}

LayoutXAxisAnchor View::centerXAnchor() const {
    dispatch::requireMainThread("-[UIView centerXAnchor]");
    return {sharedAs<View>(), LayoutAttribute::CenterX};
}

LayoutYAxisAnchor View::centerYAnchor() const {
    dispatch::requireMainThread("-[UIView centerYAnchor]");
    return {sharedAs<View>(), LayoutAttribute::CenterY};
}

LayoutDimension View::widthAnchor() const {
    dispatch::requireMainThread("-[UIView widthAnchor]");
    return {sharedAs<View>(), LayoutAttribute::Width};
}

LayoutDimension View::heightAnchor() const {
    dispatch::requireMainThread("-[UIView heightAnchor]");
    return {sharedAs<View>(), LayoutAttribute::Height};
}

std::vector<std::shared_ptr<LayoutConstraint>> View::constraints() const {
    dispatch::requireMainThread("-[UIView constraints]");
    // Returns a copy, so activating constraints later does not change a list already handed out.
    return constraints_;
}

std::vector<std::shared_ptr<LayoutConstraint>> View::constraintsAffectingLayoutForAxis(LayoutAxis axis) const {
    dispatch::requireMainThread("-[UIView constraintsAffectingLayoutForAxis:]");
    // A constraint that involves this view is installed here or on one of its ancestors.
    std::vector<std::shared_ptr<LayoutConstraint>> affecting;
    for (std::shared_ptr<const View> holder = sharedAs<const View>(); holder; holder = holder->superview()) {
        for (const auto& constraint : holder->constraints_) {
            // A view matches by address against this, and each attribute is mapped to its axis
            // with axisOf(). Example: a constraint installed on the superview that ties this
            // view's leading to the superview's leading is found on the second pass of the outer
            // loop, and only for Leading's axis. A constraint naming this view as both items is
            // listed once.
            const bool asFirst = constraint->firstItem().get() == this && axisOf(constraint->firstAttribute()) == axis;
            const bool asSecond =
                constraint->secondItem().get() == this && axisOf(constraint->secondAttribute()) == axis;
            if (asFirst || asSecond) affecting.push_back(constraint);
        }
    }
    return affecting;
}

} // namespace platform::uikit
