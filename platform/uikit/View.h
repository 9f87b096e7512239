#pragma once

// A view in a tree of views: it holds its subviews, knows its superview weakly and the window it
// is in. A view that is a view controller's view passes actions on to that controller; any other
// view to its superview. It has a frame, an alpha, a user-interaction switch (off, the view and
// everything inside it take no touches), an intrinsic content size that subclasses report, and
// layout anchors; it holds the active constraints installed on it. Main-thread objects: every
// method checks the thread, and so does the destructor, since letting a view go tears down its
// tree (see platform/dispatch/MainThreadChecker.h).

#include "platform/uikit/Coder.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/LayoutAnchor.h"
#include "platform/uikit/Responder.h"

#include <memory>
#include <vector>

namespace platform::uikit {

class ViewController;
class Window;

/// What intrinsicContentSize() answers along an axis where a view has no size of its own.
inline constexpr double kViewNoIntrinsicMetric = -1;

class View : public Responder {
public:
    explicit View(Rect frame = {});
    /// Decodes the view from an archive.
    explicit View(const Coder& coder);
    ~View() override;

    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    /// Moves `view` here from any superview it had, to the front. Adding this view, or one that
    /// contains it, is refused.
    void addSubview(const std::shared_ptr<View>& view);
    void removeFromSuperview();

    /// The window this view is in, or null.
    virtual std::shared_ptr<Window> window() const;

    /// Makes this view the first responder of its window, where actions start. Answers whether it
    /// is in a window.
    bool becomeFirstResponder();

    std::shared_ptr<Responder> nextResponder() const override;

    Rect frame() const;
    void setFrame(Rect frame);
    double alpha() const;
    void setAlpha(double alpha);
    bool isUserInteractionEnabled() const;
    void setUserInteractionEnabled(bool enabled);
    /// False when user interaction is off here or on any superview.
    bool receivesTouches() const;

    /// The size the view's content needs, or kViewNoIntrinsicMetric along an axis where it has none.
    virtual Size intrinsicContentSize() const;
    /// Tells layout that intrinsicContentSize() may answer differently now.
    void invalidateIntrinsicContentSize();
    /// How often invalidateIntrinsicContentSize() was called. For tests.
    int intrinsicContentSizeInvalidationsForTesting() const;

    bool translatesAutoresizingMaskIntoConstraints() const;
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);

    LayoutXAxisAnchor leadingAnchor() const;
    LayoutXAxisAnchor trailingAnchor() const;
    LayoutXAxisAnchor centerXAnchor() const;
    LayoutYAxisAnchor centerYAnchor() const;
    LayoutDimension widthAnchor() const;
    LayoutDimension heightAnchor() const;

    /// The active constraints installed on this view, in the order they were activated.
    std::vector<std::shared_ptr<LayoutConstraint>> constraints() const;
    /// The active constraints that involve this view along `axis`, wherever they are installed.
    std::vector<std::shared_ptr<LayoutConstraint>> constraintsAffectingLayoutForAxis(LayoutAxis axis) const;

private:
    friend class ViewController;
    friend class LayoutConstraint;

    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<ViewController> controller_; // set when this is a controller's view
    Rect frame_;
    double alpha_ = 1.0;
    bool userInteractionEnabled_ = true;
    bool translatesAutoresizingMaskIntoConstraints_ = true;
    int intrinsicContentSizeInvalidations_ = 0;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
};

} // namespace platform::uikit
