#pragma once

// A view in a tree of views: it holds its subviews, knows its superview weakly and the window it
// is in. A view that is a view controller's view passes actions on to that controller; any other
// view to its superview. Main-thread objects.

#include "platform/uikit/Responder.h"

#include <memory>
#include <vector>

namespace platform::uikit {

class ViewController;
class Window;

class View : public Responder {
public:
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

private:
    friend class ViewController;
    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<ViewController> controller_; // set when this is a controller's view
};

} // namespace platform::uikit
