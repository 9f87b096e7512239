#pragma once

// What authorizes requests on a signed-in user's behalf. The SDK hands out a token session (see
// TokenSession.h) or, for some accounts, an authorizer of another kind; callers tell them apart by
// their class, so the base is polymorphic and carries nothing itself. Immutable; any thread.

namespace platform::signin {

class Authorizer {
public:
    virtual ~Authorizer() = default;
};

/// Authorizes requests with a key of its own rather than a token session.
class KeyAuthorizer : public Authorizer {};

} // namespace platform::signin
