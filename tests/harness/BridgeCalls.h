#pragma once

// The JavaScript side's calls, made from a test on the main thread: each runs on the JavaScript
// thread while the main run loop keeps turning.

#include "platform/bridge/JavaScriptEntryPoints.h"
#include "platform/bridge/JsPromise.h"
#include "platform/host/JsError.h"
#include "tests/harness/Harness.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

using platform::host::JsObject;
using platform::host::JsValue;

inline JsValue create(std::string name) {
    return harness::onJavaScriptThread([name] { return platform::bridge::createHybridObject(name); });
}

inline JsValue call(const JsValue& object, std::string method, std::vector<JsValue> arguments = {}) {
    return harness::onJavaScriptThread(
        [object, method, arguments] { return platform::bridge::callMethod(object, method, arguments); });
}

/// The message of the JsError that the call throws; "(no error)" when it throws none.
inline std::string errorFrom(const JsValue& object, std::string method, std::vector<JsValue> arguments = {}) {
    try {
        call(object, std::move(method), std::move(arguments));
    } catch (const platform::host::JsError& error) {
        return error.message();
    }
    return "(no error)";
}

/// Pumps until the promise that `value` holds has settled, and answers it.
inline std::shared_ptr<platform::bridge::JsPromise> settled(const JsValue& value) {
    auto promise = platform::bridge::JsPromise::from(value);
    if (!promise) {
        ADD_FAILURE() << "not a promise: " << value.describe();
        return std::make_shared<platform::bridge::JsPromise>();
    }
    harness::pumpUntil([&] { return promise->isSettled(); }, "the promise to settle");
    return promise;
}

inline JsValue text(const char* value) { return JsValue::string(value); }

} // namespace testing_support
