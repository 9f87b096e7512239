/*
 * Builds the SDK's errors: each one carries the SDK's domain, the enum's numeric code and the
 * given text as its localized description.
 */
#include "platform/signin/SignInError.h"

namespace platform::signin {

foundation::NSError makeSignInError(SignInErrorCode code, std::string description) {
    return foundation::NSError(
        kSignInErrorDomain, static_cast<std::int64_t>(code),
        {{foundation::NSLocalizedDescriptionKey, foundation::Value::text(std::move(description))}});
}

} // namespace platform::signin
