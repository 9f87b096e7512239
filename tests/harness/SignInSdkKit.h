#pragma once

// What tests of the sign-in SDK, and of everything that uses it, share; made from the SDK's
// stand-in alone, so that the SDK's own tests need nothing else: one way to make a user (its
// values derive from a name, with options for what a case varies), the authorizer it carries and
// that authorizer's state, and one way to make an error of any domain.

#include "platform/foundation/NSError.h"
#include "platform/foundation/Value.h"
#include "platform/signin/AuthorizationState.h"
#include "platform/signin/Authorizer.h"
#include "platform/signin/GoogleUser.h"
#include "platform/signin/SignInError.h"
#include "platform/signin/TokenSession.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace harness {

using User = std::shared_ptr<const platform::signin::GoogleUser>;
using Scopes = std::vector<std::string>;

enum class Profile { With, Without };

/// The authorizer a user carries.
enum class AuthorizerKind { None, TokenSession, SavedTokenSession, Key };

/// A value that a user goes without, for cases about a missing one.
enum class Missing { Nothing, UserID, IdToken };

/// What a case varies in a user; whatever it leaves alone derives from the user's name.
struct UserOptions {
    Profile profile = Profile::With;
    AuthorizerKind authorizer = AuthorizerKind::None;
    Missing missing = Missing::Nothing;
    /// Texts in place of those derived from the name.
    std::optional<std::string> email = {};
    std::optional<std::string> idToken = {};
    std::optional<std::string> accessToken = {};
};

inline std::shared_ptr<const platform::signin::Authorizer> makeAuthorizer(AuthorizerKind kind) {
    switch (kind) {
    case AuthorizerKind::None: return nullptr;
    case AuthorizerKind::TokenSession: return std::make_shared<platform::signin::TokenSession>();
    case AuthorizerKind::SavedTokenSession: return std::make_shared<platform::signin::SavedTokenSession>();
    case AuthorizerKind::Key: return std::make_shared<platform::signin::KeyAuthorizer>();
    }
    return nullptr;
}

/// A user whose values derive from `name`: identifier "<name>-id"; a profile with email
/// "<name>@example.com", name `name` and given name "Given <name>"; granted scope "openid"; ID
/// token "id-<name>"; access token "access-<name>"; the authorizer `options` name.
inline User userNamed(const std::string& name, const UserOptions& options = {}) {
    platform::signin::GoogleUser::Properties properties{
        .grantedScopes = Scopes{"openid"},
        .accessToken = platform::signin::Token(options.accessToken.value_or("access-" + name)),
        .authorizer = makeAuthorizer(options.authorizer),
    };
    if (options.missing != Missing::UserID) properties.userID = name + "-id";
    if (options.profile == Profile::With)
        properties.profile = platform::signin::ProfileData(
            {.email = options.email.value_or(name + "@example.com"), .name = name, .givenName = "Given " + name});
    if (options.missing != Missing::IdToken)
        properties.idToken = platform::signin::Token(options.idToken.value_or("id-" + name));
    return std::make_shared<const platform::signin::GoogleUser>(std::move(properties));
}

/// The authorization state of the user's token session; none when the user has no token session.
inline std::shared_ptr<platform::signin::AuthorizationState> authStateOf(const platform::signin::GoogleUser& user) {
    const auto session = std::dynamic_pointer_cast<const platform::signin::TokenSession>(user.authorizer());
    return session ? session->authState() : nullptr;
}

/// The SDK's own error domain, and one that is not.
inline const std::string kSDKDomain = platform::signin::kSignInErrorDomain;
inline const std::string kOtherDomain = "org.example.other";

/// A Foundation error whose localizedDescription is `description`.
inline platform::foundation::NSError errorOf(std::string domain, std::int64_t code, const std::string& description) {
    return platform::foundation::NSError(
        std::move(domain), code,
        {{platform::foundation::NSLocalizedDescriptionKey, platform::foundation::Value::text(description)}});
}

} // namespace harness
