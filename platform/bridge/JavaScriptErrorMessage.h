#pragma once

// The message of the JavaScript error that a native exception becomes: a host::JsError gives its
// whole message(), a platform::foundation::Error its description(), any other std::exception its
// what(), anything else a fixed text.

#include <exception>
#include <string>

namespace platform::bridge {

std::string javaScriptErrorMessage(std::exception_ptr error);

} // namespace platform::bridge
