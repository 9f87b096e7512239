#pragma once

// A promise as the JavaScript side holds it: the native-object value that a promise method returns.
// Its outcome arrives on the JavaScript thread, posted there by the bridge when the native promise
// settles; until then it is Pending. Tests may read it from any thread and wait until it settles.

#include "platform/bridge/PromiseState.h"
#include "platform/host/JsValue.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform::bridge {

class JsPromise : public host::JsNativeObject, public std::enable_shared_from_this<JsPromise> {
public:
    static constexpr const char* kInterfaceName = "Promise";

    /// The promise that `value` holds, or nullptr when it holds none.
    static std::shared_ptr<JsPromise> from(const host::JsValue& value);

    std::string interfaceName() const override { return kInterfaceName; }

    PromiseState state() const;
    bool isSettled() const { return state() != PromiseState::Pending; }
    /// The value it resolved with; none while pending or when rejected.
    std::optional<host::JsValue> value() const;
    /// The message of the error it was rejected with; none while pending or when resolved.
    std::optional<std::string> rejectionMessage() const;

    /// The bridge's side, from any thread: the outcome is posted to the JavaScript thread and
    /// settles the promise there. The promise must be held by a std::shared_ptr.
    void deliverResolution(host::JsValue value);
    void deliverRejection(std::string message);

private:
    void settleOnJavaScriptThread(PromiseState state, host::JsValue value, std::string message);

    mutable std::mutex mutex_;
    PromiseState state_ = PromiseState::Pending;
    host::JsValue value_;
    std::string rejectionMessage_;
};

} // namespace platform::bridge
