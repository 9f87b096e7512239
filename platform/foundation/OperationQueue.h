#pragma once

// Operation queues. Only the main operation queue exists here: it feeds the main run loop, the
// same one serial line of work as the main dispatch queue, so its operations run on the main
// thread in the order added.

#include "platform/dispatch/MainRunLoop.h"

#include <functional>
#include <memory>

namespace platform::foundation {

class OperationQueue {
public:
    static std::shared_ptr<OperationQueue> mainQueue();

    /// Any thread; returns at once.
    void addOperation(std::function<void()> operation);
    /// True on the queue's own thread.
    bool isCurrent() const;

private:
    OperationQueue() = default;
};

} // namespace platform::foundation
