#pragma once

// The OAuth session beneath a signed-in user: an authorizer whose authorization state holds the
// user's tokens. A session always has its state, made with it and kept for its life. The SDK also
// hands out a subclass, which is a token session in every respect. Any thread.

#include "platform/signin/AuthorizationState.h"
#include "platform/signin/Authorizer.h"

#include <memory>

namespace platform::signin {

class TokenSession : public Authorizer {
public:
    TokenSession() : authState_(std::make_shared<AuthorizationState>()) {}

    /// Never null.
    const std::shared_ptr<AuthorizationState>& authState() const { return authState_; }

private:
    std::shared_ptr<AuthorizationState> authState_;
};

/// The session the SDK saved with a stored sign-in.
class SavedTokenSession : public TokenSession {};

} // namespace platform::signin
