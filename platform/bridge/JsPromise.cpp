/*
 * Holds a JavaScript-side promise's state behind a mutex. Delivery posts the outcome to the
 * JavaScript thread, where it is recorded once. Readers on any thread lock the mutex to see the
 * state, value and message together.
 */
#include "platform/bridge/JsPromise.h"

#include "platform/host/JavaScriptThread.h"

namespace platform::bridge {

std::shared_ptr<JsPromise> JsPromise::from(const host::JsValue& value) {
    // Null when the value's native object is not a JsPromise.
    return std::dynamic_pointer_cast<JsPromise>(value.asNativeObject());
}

PromiseState JsPromise::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::optional<host::JsValue> JsPromise::value() const {
    std::lock_guard lock(mutex_);
    if (state_ != PromiseState::Resolved) return std::nullopt;
    return value_;
}

std::optional<std::string> JsPromise::rejectionMessage() const {
    std::lock_guard lock(mutex_);
    if (state_ != PromiseState::Rejected) return std::nullopt;
    return rejectionMessage_;
}

void JsPromise::deliverResolution(host::JsValue value) {
    // shared_from_this keeps the promise alive until the posted task runs, which is why the
    // promise must be held by a std::shared_ptr.
    host::JavaScriptThread::shared().post([self = shared_from_this(), value = std::move(value)] {
        self->settleOnJavaScriptThread(PromiseState::Resolved, value, {});
    });
}

void JsPromise::deliverRejection(std::string message) {
    host::JavaScriptThread::shared().post([self = shared_from_this(), message = std::move(message)] {
        self->settleOnJavaScriptThread(PromiseState::Rejected, host::JsValue(), message);
    });
}

void JsPromise::settleOnJavaScriptThread(PromiseState state, host::JsValue value, std::string message) {
    std::lock_guard lock(mutex_);
    // The first settlement wins; a later one is dropped without a report.
    if (state_ != PromiseState::Pending) return; // the native promise settles once; nothing to repeat
    state_ = state;
    value_ = std::move(value);
    rejectionMessage_ = std::move(message);
}

} // namespace platform::bridge
