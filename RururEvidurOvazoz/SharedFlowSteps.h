#pragma once

// The steps that two of the sign-in object's flows take alike, each defined beside the first flow
// that takes it: the quiet and the interactive sign-in map the SDK's errors the same way, the
// interactive sign-in and the offline-access route of further scopes pick a request's nonce the
// same way, and tokens and clearing a cached access token find the same token session. Internal
// to this folder: not part of the object's interface.

#include "RururEvidurOvazoz/generated/RururEvidurOvazozRecords.h"
#include "platform/concurrency/CheckedContinuation.h"
#include "platform/foundation/NSError.h"
#include "platform/signin/AuthorizationState.h"
#include "platform/signin/Authorizer.h"

#include <memory>
#include <optional>
#include <string>

namespace marbletoft::rurur_evidur_ovazoz {

/// Resumes a sign-in wait with the response that mapSignInError (beside the quiet sign-in) gives
/// for `error`, else with oneTapStartFailed carrying the error's description. Any thread.
void resumeWithSignInError(platform::concurrency::CheckedContinuation<generated::OneTapResponse> continuation,
                           const platform::foundation::NSError& error);

/// The nonce of one request: the configured one when it is not empty, else a fresh one.
std::string nonceForRequest(const std::optional<std::string>& configuredNonce);

/// The token-session test: the authorization state of `authorizer` when it is a token session
/// (a subclass counts); none for an authorizer of another kind, or for none. Any thread.
std::shared_ptr<platform::signin::AuthorizationState>
tokenSessionState(const std::shared_ptr<const platform::signin::Authorizer>& authorizer);

} // namespace marbletoft::rurur_evidur_ovazoz
