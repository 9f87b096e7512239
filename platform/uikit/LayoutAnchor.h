#pragma once

// The anchors of a view that constraints are made from: horizontal positions (leading, trailing,
// centre X), vertical positions (centre Y) and dimensions (width, height). Anchors of one kind
// combine only with anchors of the same kind, so a horizontal position is never tied to a vertical
// one. An anchor knows its view weakly; a view hands out its anchors on the main thread only, and
// each of an anchor's entries checks the thread.

#include "platform/dispatch/MainThreadChecker.h"
#include "platform/uikit/LayoutConstraint.h"

#include <memory>

namespace platform::uikit {

enum class AnchorKind { XAxis, YAxis, Dimension };

template <AnchorKind Kind>
class LayoutAnchor {
public:
    LayoutAnchor(std::weak_ptr<View> item, LayoutAttribute attribute) : item_(std::move(item)), attribute_(attribute) {}

    LayoutAttribute attribute() const {
        dispatch::requireMainThread("-[NSLayoutAnchor attribute]");
        return attribute_;
    }

    /// A new, inactive constraint: this anchor equal to `other`.
    std::shared_ptr<LayoutConstraint> constraintEqualToAnchor(const LayoutAnchor& other) const {
        dispatch::requireMainThread("-[NSLayoutAnchor constraintEqualToAnchor:]");
        return make(LayoutRelation::Equal, other);
    }
    /// A new, inactive constraint: this anchor at most `other`.
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualToAnchor(const LayoutAnchor& other) const {
        dispatch::requireMainThread("-[NSLayoutAnchor constraintLessThanOrEqualToAnchor:]");
        return make(LayoutRelation::LessThanOrEqual, other);
    }
    /// A new, inactive constraint: this dimension equal to `constant` points.
    std::shared_ptr<LayoutConstraint> constraintEqualToConstant(double constant) const
        requires(Kind == AnchorKind::Dimension) {
        dispatch::requireMainThread("-[NSLayoutDimension constraintEqualToConstant:]");
        return std::make_shared<LayoutConstraint>(item_, attribute_, LayoutRelation::Equal, std::weak_ptr<View>(),
                                                  LayoutAttribute::NotAnAttribute, constant);
    }

private:
    std::shared_ptr<LayoutConstraint> make(LayoutRelation relation, const LayoutAnchor& other) const {
        return std::make_shared<LayoutConstraint>(item_, attribute_, relation, other.item_, other.attribute_, 0);
    }

    std::weak_ptr<View> item_;
    LayoutAttribute attribute_;
};

using LayoutXAxisAnchor = LayoutAnchor<AnchorKind::XAxis>;
using LayoutYAxisAnchor = LayoutAnchor<AnchorKind::YAxis>;
using LayoutDimension = LayoutAnchor<AnchorKind::Dimension>;

} // namespace platform::uikit
