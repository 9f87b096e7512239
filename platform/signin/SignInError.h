#pragma once

// The sign-in SDK's own errors: Foundation errors of one domain whose codes say what went wrong.
// Callers that only look at the code work with errors of any domain alike.

#include "platform/foundation/NSError.h"

#include <cstdint>
#include <string>

namespace platform::signin {

inline constexpr const char* kSignInErrorDomain = "com.google.SignIn";

/// The codes the SDK uses.
enum class SignInErrorCode : std::int64_t {
    Unknown = -1,
    /// The restore operation found no stored sign-in that it can use.
    HasNoStoredSignIn = -4,
    /// The person closed a sign-in screen.
    Canceled = -5,
    /// Every scope that an add-scopes request asks for is granted already.
    ScopesAlreadyGranted = -8,
};

/// An error of the SDK's domain with `description` as its localizedDescription.
foundation::NSError makeSignInError(SignInErrorCode code, std::string description);

} // namespace platform::signin
