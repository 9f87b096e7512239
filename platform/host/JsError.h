#pragma once

// A JavaScript error as native code raises it toward the JavaScript side: thrown by a native call
// made from JavaScript, it becomes the JavaScript exception with this message.

#include <stdexcept>
#include <string>

namespace platform::host {

class JsError : public std::runtime_error {
public:
    explicit JsError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

} // namespace platform::host
