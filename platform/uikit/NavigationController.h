#pragma once

// A navigation controller: a stack of child controllers, the last one on top. Its children are
// held, not presented: its presented controller is only what it presents itself. Main-thread
// objects: each entry checks the thread, as every controller's does.

#include "platform/uikit/ViewController.h"

#include <memory>
#include <vector>

namespace platform::uikit {

class NavigationController : public ViewController {
public:
    /// Made with make_shared, then given its first child with pushViewController().
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const;
    std::shared_ptr<ViewController> topViewController() const;

    void pushViewController(std::shared_ptr<ViewController> controller);
    /// Removes the top controller, unless it is the only one. Answers the one removed.
    std::shared_ptr<ViewController> popViewController();

private:
    std::vector<std::shared_ptr<ViewController>> children_;
};

} // namespace platform::uikit
