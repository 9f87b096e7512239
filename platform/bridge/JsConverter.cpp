/*
 * Posts a JavaScript function's call to the JavaScript thread; the lambda owns the function and
 * its arguments.
 */
#include "platform/bridge/JsConverter.h"

#include "platform/host/JavaScriptThread.h"

namespace platform::bridge::detail {

void scheduleJavaScriptCall(host::JsValue function, std::vector<host::JsValue> arguments) {
    host::JavaScriptThread::shared().post(
        [function = std::move(function), arguments = std::move(arguments)] { (*function.asFunction())(arguments); });
}

} // namespace platform::bridge::detail
