/*
 * Keeps the stack in children_, whose back is the top.
 */
#include "platform/uikit/NavigationController.h"

#include "platform/dispatch/MainThreadChecker.h"

namespace platform::uikit {

// The answer refers to the live stack, so a later push or pop changes what it shows.
const std::vector<std::shared_ptr<ViewController>>& NavigationController::viewControllers() const {
    dispatch::requireMainThread("-[UINavigationController viewControllers]");
    return children_;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    dispatch::requireMainThread("-[UINavigationController topViewController]");
    return children_.empty() ? nullptr : children_.back();
}

// A null controller is ignored. adoptChild gets the controller before the move below leaves it
// null.
void NavigationController::pushViewController(std::shared_ptr<ViewController> controller) {
    dispatch::requireMainThread("-[UINavigationController pushViewController:animated:]");
    if (!controller) return;
    adoptChild(controller);
    children_.push_back(std::move(controller));
}

std::shared_ptr<ViewController> NavigationController::popViewController() {
    dispatch::requireMainThread("-[UINavigationController popViewControllerAnimated:]");
    // Keeps at least one controller: with [a, b] it removes and answers b, leaving [a]; with [a]
    // or none it answers null.
    if (children_.size() < 2) return nullptr;
    std::shared_ptr<ViewController> top = std::move(children_.back());
    children_.pop_back();
    return top;
}

} // namespace platform::uikit
