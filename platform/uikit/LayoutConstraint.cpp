/*
 * Holds a constraint's two item–attribute pairs, constant and priority, and tracks activation
 * through a weak link to the view it is installed on. Activation finds the nearest common ancestor
 * of the two views and appends the constraint to that view's constraints_ list. Deactivation
 * erases it from that same list and clears the link. axisOf maps each attribute to the horizontal
 * or vertical axis. Every entry checks the main thread first.
 */
#include "platform/uikit/LayoutConstraint.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainThreadChecker.h"
#include "platform/uikit/View.h"

#include <algorithm>

namespace platform::uikit {
namespace {

/// The nearest view that is `first` or contains it and is `second` or contains it; null when none.
std::shared_ptr<View> nearestCommonAncestor(const std::shared_ptr<View>& first, const std::shared_ptr<View>& second) {
    // A constraint against a constant installs on its own view. Otherwise each ancestor of
    // `first`, nearest first, is looked for in `second`'s chain; e.g. with A holding B and C, B is
    // not in C's chain (C, A) but A is, so A is answered. A null `first` yields null.
    if (!second) return first;
    for (std::shared_ptr<View> candidate = first; candidate; candidate = candidate->superview())
        for (std::shared_ptr<View> other = second; other; other = other->superview())
            if (other == candidate) return candidate;
    return nullptr;
}

} // namespace

std::optional<LayoutAxis> axisOf(LayoutAttribute attribute) {
    switch (attribute) {
    case LayoutAttribute::Leading:
    case LayoutAttribute::Trailing:
    case LayoutAttribute::Width:
    case LayoutAttribute::CenterX: return LayoutAxis::Horizontal;
    case LayoutAttribute::Height:
    case LayoutAttribute::CenterY: return LayoutAxis::Vertical;
    case LayoutAttribute::NotAnAttribute: break;
    }
    return std::nullopt;
}

LayoutConstraint::LayoutConstraint(std::weak_ptr<View> firstItem, LayoutAttribute firstAttribute,
                                   LayoutRelation relation, std::weak_ptr<View> secondItem,
                                   LayoutAttribute secondAttribute, double constant)
    : firstItem_(std::move(firstItem)), firstAttribute_(firstAttribute), relation_(relation),
      secondItem_(std::move(secondItem)), secondAttribute_(secondAttribute), constant_(constant) {
    dispatch::requireMainThread(
        "+[NSLayoutConstraint constraintWithItem:attribute:relatedBy:toItem:attribute:multiplier:constant:]");
}

std::shared_ptr<View> LayoutConstraint::firstItem() const {
    dispatch::requireMainThread("-[NSLayoutConstraint firstItem]");
    return firstItem_.lock();
}

LayoutAttribute LayoutConstraint::firstAttribute() const {
    dispatch::requireMainThread("-[NSLayoutConstraint firstAttribute]");
    return firstAttribute_;
}

LayoutRelation LayoutConstraint::relation() const {
    dispatch::requireMainThread("-[NSLayoutConstraint relation]");
    return relation_;
}

std::shared_ptr<View> LayoutConstraint::secondItem() const {
    dispatch::requireMainThread("-[NSLayoutConstraint secondItem]");
    return secondItem_.lock();
}

LayoutAttribute LayoutConstraint::secondAttribute() const {
    dispatch::requireMainThread("-[NSLayoutConstraint secondAttribute]");
    return secondAttribute_;
}

double LayoutConstraint::constant() const {
    dispatch::requireMainThread("-[NSLayoutConstraint constant]");
    return constant_;
}

LayoutPriority LayoutConstraint::priority() const {
    dispatch::requireMainThread("-[NSLayoutConstraint priority]");
    return priority_;
}

void LayoutConstraint::setPriority(LayoutPriority priority) {
    dispatch::requireMainThread("-[NSLayoutConstraint setPriority:]");
    priority_ = priority;
}

bool LayoutConstraint::isActive() const {
    dispatch::requireMainThread("-[NSLayoutConstraint isActive]");
    // Active exactly while the view it was installed on lives; once that view is gone, the
    // constraint reads as inactive.
    return !installedOn_.expired();
}

void LayoutConstraint::setActive(bool active) {
    dispatch::requireMainThread("-[NSLayoutConstraint setActive:]");
    // Repeating the current state does nothing, so activating twice never adds a second entry to
    // the holder's list.
    if (active == isActive()) return;
    // Held here so the constraint survives being erased from the holder's list, which may hold its
    // last strong reference.
    const std::shared_ptr<LayoutConstraint> self = sharedAs<LayoutConstraint>();
    if (!active) {
        // Non-null, since isActive() has just answered true.
        const std::shared_ptr<View> holder = installedOn_.lock();
        installedOn_.reset();
        auto& installed = holder->constraints_;
        installed.erase(std::remove(installed.begin(), installed.end(), self), installed.end());
        return;
    }
    // Worked out from the items as they are now; an expired first item gives no holder and so the
    // fatal error.
    const std::shared_ptr<View> holder = nearestCommonAncestor(firstItem(), secondItem());
    if (!holder) diagnostics::fatalError("Unable to activate constraint: its views have no common ancestor");
    installedOn_ = holder;
    holder->constraints_.push_back(self);
}

void LayoutConstraint::activateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    dispatch::requireMainThread("+[NSLayoutConstraint activateConstraints:]");
    // Each constraint goes through setActive in order, so ones already active are left alone; a
    // fatal error on one stops the rest.
    for (const auto& constraint : constraints) constraint->setActive(true);
}

void LayoutConstraint::deactivateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    dispatch::requireMainThread("+[NSLayoutConstraint deactivateConstraints:]");
    for (const auto& constraint : constraints) constraint->setActive(false);
}

} // namespace platform::uikit
