#include "platform/bridge/JsConverter.h"

#include "platform/diagnostics/Report.h"
#include "platform/host/JavaScriptThread.h"

namespace platform::bridge::detail {

std::string alternatives(const std::vector<std::string>& choices) {
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
        text += choices[i];
    }
    return text;
}

std::string refusal(const std::string& path, const std::vector<std::string>& expected, const host::JsValue& given) {
    // The kind only, never the value: it may be a token.
    return path + " must be " + alternatives(expected) + ", got " + host::JsValue::kindName(given.kind());
}

void scheduleJavaScriptCall(host::JsValue function, std::vector<host::JsValue> arguments) {
    host::JavaScriptThread::shared().post([function = std::move(function), arguments = std::move(arguments)] {
        try {
            (*function.asFunction())(arguments);
        } catch (...) {
            // The JavaScript side's own error: nobody native waits for it, and the thread goes on.
            diagnostics::report(diagnostics::Severity::Warning, "a JavaScript callback threw an error");
        }
    });
}

} // namespace platform::bridge::detail
