#include "platform/uikit/NavigationController.h"

namespace platform::uikit {

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return children_.empty() ? nullptr : children_.back();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller) {
    if (!controller) return;
    adoptChild(controller);
    children_.push_back(std::move(controller));
}

std::shared_ptr<ViewController> NavigationController::popViewController() {
    if (children_.size() < 2) return nullptr;
    std::shared_ptr<ViewController> top = std::move(children_.back());
    children_.pop_back();
    return top;
}

} // namespace platform::uikit
