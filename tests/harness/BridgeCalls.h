#pragma once

// The JavaScript side's calls, made from a test on the main thread: each runs on the JavaScript
// thread, while the main run loop keeps turning unless a call says otherwise.

#include "platform/bridge/JavaScriptEntryPoints.h"
#include "platform/bridge/JsPromise.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/host/JsError.h"
#include "tests/harness/Harness.h"

#include <memory>
#include <string>
#include <vector>

namespace harness {

inline platform::host::JsValue create(std::string name) {
    return onJavaScriptThread([name] { return platform::bridge::createHybridObject(name); });
}

inline platform::host::JsValue call(const platform::host::JsValue& object, std::string method,
                                    std::vector<platform::host::JsValue> arguments = {}) {
    return onJavaScriptThread(
        [object, method, arguments] { return platform::bridge::callMethod(object, method, arguments); });
}

/// The message of the JsError that the call throws; "(no error)" when it throws none.
inline std::string errorFrom(const platform::host::JsValue& object, std::string method,
                             std::vector<platform::host::JsValue> arguments = {}) {
    try {
        call(object, std::move(method), std::move(arguments));
    } catch (const platform::host::JsError& error) {
        return error.message();
    }
    return "(no error)";
}

/// Calls `method` on the JavaScript thread without turning the main run loop: when it returns, none
/// of the call's work on the main thread has run yet.
inline platform::host::JsValue callWithoutTurning(const platform::host::JsValue& object, std::string method,
                                                  std::vector<platform::host::JsValue> arguments = {}) {
    return platform::host::JavaScriptThread::shared()
        .call([&] { return platform::bridge::callMethod(object, method, arguments); })
        .get();
}

/// Calls `method` and lets go of `object` in one block on the JavaScript thread, without turning the
/// main run loop: from then on only what the call started can keep the native object alive.
inline platform::host::JsValue callAndLetGo(platform::host::JsValue& object, std::string method,
                                            std::vector<platform::host::JsValue> arguments = {}) {
    return platform::host::JavaScriptThread::shared()
        .call([&] {
            platform::host::JsValue promise = platform::bridge::callMethod(object, method, arguments);
            object = platform::host::JsValue();
            return promise;
        })
        .get();
}

/// Pumps until the promise that `value` holds has settled, and answers it.
inline std::shared_ptr<platform::bridge::JsPromise> settled(const platform::host::JsValue& value) {
    auto promise = platform::bridge::JsPromise::from(value);
    if (!promise) {
        ADD_FAILURE() << "not a promise: " << value.describe();
        return std::make_shared<platform::bridge::JsPromise>();
    }
    pumpUntil([&] { return promise->isSettled(); }, "the promise to settle");
    return promise;
}

inline platform::host::JsValue text(const char* value) { return platform::host::JsValue::string(value); }

} // namespace harness
