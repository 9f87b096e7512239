/*
 * Gives the main operation queue over the main run loop: operations are posted there, and current
 * means main thread.
 */
#include "platform/foundation/OperationQueue.h"

#include "platform/dispatch/MainThread.h"

namespace platform::foundation {

std::shared_ptr<OperationQueue> OperationQueue::mainQueue() {
    // Made with new because the constructor is private to this class.
    static const std::shared_ptr<OperationQueue> queue(new OperationQueue);
    return queue;
}

void OperationQueue::addOperation(std::function<void()> operation) {
    dispatch::MainRunLoop::shared().post(std::move(operation));
}

bool OperationQueue::isCurrent() const { return dispatch::isMainThread(); }

} // namespace platform::foundation
