#pragma once

// A view controller: it owns a view (made when first asked for), may present one other controller
// modally, and passes actions on to its view's superview, or else to the controller that
// presented it or holds it. Presenting while a controller is already presented, or presenting one
// that is already in this controller's presentation chain, is refused with a warning, as UIKit
// refuses it. A dismissal may be under way for a while (an animated one): the
// controller stays presented, marked as being dismissed, until the dismissal ends. Main-thread
// objects: each entry checks the thread, and so does the destructor, since a controller takes its
// view with it.

#include "platform/uikit/View.h"

#include <memory>

namespace platform::uikit {

class ViewController : public Responder {
public:
    ViewController();
    ~ViewController() override;

    /// The controller's view, made on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const;
    /// Replaces the view, in the same place in the tree.
    void setView(std::shared_ptr<View> view);

    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    /// The container controller holding this one, or null.
    std::shared_ptr<ViewController> parentViewController() const;

    void present(std::shared_ptr<ViewController> controller);
    /// Dismisses the presented controller at once.
    void dismissPresented();
    /// Starts dismissing the presented controller; it stays presented until dismissPresented().
    void beginDismissingPresented();
    bool isBeingDismissed() const;

    std::shared_ptr<Responder> nextResponder() const override;

protected:
    /// Makes the view; a plain view unless a subclass makes another.
    virtual std::shared_ptr<View> loadView();
    void adoptChild(const std::shared_ptr<ViewController>& child);

private:
    std::shared_ptr<View> view_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    std::weak_ptr<ViewController> parent_;
    bool beingDismissed_ = false;
};

} // namespace platform::uikit
