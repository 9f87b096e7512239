#pragma once

// A layout constraint between two views' attributes (first = relation × second + constant), or of
// one view's dimension against a constant. There is no layout solver: what counts is which
// constraints exist and which are active. Activating a constraint installs it on the nearest view
// that contains both of its views, which then holds it; deactivating removes it from there. A
// constraint knows its views weakly. Activation of views without a common ancestor is a fatal
// error, as on the platform. Main-thread objects: each entry checks the thread. Letting one go
// does not, since that touches neither of its views.

#include "platform/uikit/Runtime.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::uikit {

class View;

enum class LayoutAttribute { NotAnAttribute, Leading, Trailing, Width, Height, CenterX, CenterY };
enum class LayoutRelation { LessThanOrEqual, Equal };
enum class LayoutAxis { Horizontal, Vertical };

/// The axis that `attribute` places or sizes a view along; none for NotAnAttribute.
std::optional<LayoutAxis> axisOf(LayoutAttribute attribute);

using LayoutPriority = float;
inline constexpr LayoutPriority kLayoutPriorityRequired = 1000;

class LayoutConstraint : public Object {
public:
    /// Made by the anchors; a new constraint is inactive.
    LayoutConstraint(std::weak_ptr<View> firstItem, LayoutAttribute firstAttribute, LayoutRelation relation,
                     std::weak_ptr<View> secondItem, LayoutAttribute secondAttribute, double constant);

    std::shared_ptr<View> firstItem() const;
    LayoutAttribute firstAttribute() const;
    LayoutRelation relation() const;
    /// None for a constraint against a constant.
    std::shared_ptr<View> secondItem() const;
    LayoutAttribute secondAttribute() const;
    double constant() const;
    LayoutPriority priority() const;
    void setPriority(LayoutPriority priority);

    bool isActive() const;
    void setActive(bool active);

    static void activateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    static void deactivateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

private:
    std::weak_ptr<View> firstItem_;
    LayoutAttribute firstAttribute_;
    LayoutRelation relation_;
    std::weak_ptr<View> secondItem_;
    LayoutAttribute secondAttribute_;
    double constant_;
    LayoutPriority priority_ = kLayoutPriorityRequired;
    std::weak_ptr<View> installedOn_; // set while active
};

} // namespace platform::uikit
