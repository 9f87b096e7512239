#pragma once

// What a completed interactive sign-in or add-scopes hands back: the signed-in user, never null,
// and a server auth code when the SDK was given one. Immutable; any thread.

#include "platform/foundation/NSError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform::signin {

class GoogleUser;

class SignInResult {
public:
    SignInResult(std::shared_ptr<const GoogleUser> user, std::optional<std::string> serverAuthCode)
        : user_(std::move(user)), serverAuthCode_(std::move(serverAuthCode)) {}

    const std::shared_ptr<const GoogleUser>& user() const { return user_; }
    const std::optional<std::string>& serverAuthCode() const { return serverAuthCode_; }

private:
    std::shared_ptr<const GoogleUser> user_;
    std::optional<std::string> serverAuthCode_;
};

/// Called with an optional result and an optional error; both may come together.
using SignInCompletion =
    std::function<void(std::shared_ptr<const SignInResult> result, std::optional<foundation::NSError> error)>;

} // namespace platform::signin
