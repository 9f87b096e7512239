/*
 * Rethrows the stored exception to learn its type, then takes the message from the first catch
 * clause that matches.
 */
#include "platform/bridge/JavaScriptErrorMessage.h"

#include "platform/foundation/Error.h"
#include "platform/host/JsError.h"

namespace platform::bridge {

std::string javaScriptErrorMessage(std::exception_ptr error) {
    // std::rethrow_exception needs a non-null pointer, so a null one is answered here.
    if (!error) return "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const host::JsError& javaScriptError) {
        return javaScriptError.message();
    } catch (const foundation::Error& foundationError) {
        return foundationError.description();
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace platform::bridge
