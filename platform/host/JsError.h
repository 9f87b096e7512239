#pragma once

// A JavaScript error as native code raises it toward the JavaScript side: thrown by a native call
// made from JavaScript, it becomes the JavaScript exception with this message. The message is
// kept whole, NUL characters included (a JavaScript text may hold them); what() is its C text,
// which ends at the first NUL, so whatever hands the message on reads message().

#include <stdexcept>
#include <string>

namespace platform::host {

class JsError : public std::runtime_error {
public:
    explicit JsError(const std::string& message) : std::runtime_error(message), message_(message) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

} // namespace platform::host
