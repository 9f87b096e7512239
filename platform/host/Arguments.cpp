/*
 * Holds the helpers that both argument readers share. argumentAt() reads by position and falls
 * back to undefined past the end. The refusal texts list the expected kinds, joined by commas and
 * a final "or".
 */
#include "platform/host/Arguments.h"

namespace platform::host {

JsValue argumentAt(const std::vector<JsValue>& arguments, std::size_t index) {
    return index < arguments.size() ? arguments[index] : JsValue::undefined();
}

std::string alternatives(const std::vector<std::string>& choices) {
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The last choice is joined with " or " and every earlier one with ", ": three choices
        // give "a, b or c", two give "a or b", and one stands alone.
        if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
        text += choices[i];
    }
    return text;
}

std::string valueRefusal(std::string_view where, const std::vector<std::string>& expected, const JsValue& given) {
    return std::string(where) + " must be " + alternatives(expected) + ", got " + JsValue::kindName(given.kind());
}

std::string countRefusal(std::size_t minimum, std::size_t maximum, std::size_t given) {
    std::string expected = std::to_string(minimum);
    if (maximum != minimum) expected += " to " + std::to_string(maximum);
    return "expected " + expected + (maximum == 1 ? " argument" : " arguments") + ", got " + std::to_string(given);
}

} // namespace platform::host
