#pragma once

// A signed-in Google user as the sign-in SDK hands it out: an optional unique identifier, an
// optional profile, optional granted scopes, an optional ID token, an access token and an optional
// authorizer. Users are immutable once made and shared as std::shared_ptr<const GoogleUser>, so a
// user read on one thread stays whole while the SDK publishes another on the main thread.
//
// A user's two operations, add-scopes and refresh-if-needed, are main-thread only: a call from
// another thread is a fatal error, which stops it before it does anything. What they complete with
// is scripted by tests (OperationScript.h); each completion comes exactly once. A user that
// add-scopes hands back without an error becomes the SDK's current user and its stored sign-in;
// refresh-if-needed changes nobody's sign-in: the user it hands back carries the fresh tokens.

#include "platform/foundation/NSError.h"
#include "platform/foundation/URL.h"
#include "platform/signin/Authorizer.h"
#include "platform/signin/SignInResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::uikit {
class ViewController;
}

namespace platform::signin {

/// An OAuth token as the SDK keeps it: its text, unaltered.
class Token {
public:
    explicit Token(std::string tokenString) : tokenString_(std::move(tokenString)) {}
    const std::string& tokenString() const { return tokenString_; }
    bool operator==(const Token& other) const = default;

private:
    std::string tokenString_;
};

/// The user's profile. The image, when the account has one, is served at any square edge length.
class ProfileData {
public:
    struct Properties {
        std::string email;
        std::string name;
        std::optional<std::string> givenName = {};
        std::optional<std::string> familyName = {};
        /// The image's address without a size; none when the account has no image.
        std::optional<std::string> imageAddress = {};
    };

    explicit ProfileData(Properties properties) : properties_(std::move(properties)) {}

    const std::string& email() const { return properties_.email; }
    const std::string& name() const { return properties_.name; }
    const std::optional<std::string>& givenName() const { return properties_.givenName; }
    const std::optional<std::string>& familyName() const { return properties_.familyName; }
    /// The image's URL for a square of `dimension` points, or none when there is no image.
    std::optional<foundation::URL> imageURL(unsigned dimension) const;

private:
    Properties properties_;
};

class GoogleUser;

/// Called with an optional user and an optional error; both may come together.
using UserCompletion =
    std::function<void(std::shared_ptr<const GoogleUser> user, std::optional<foundation::NSError> error)>;

class GoogleUser : public std::enable_shared_from_this<GoogleUser> {
public:
    struct Properties {
        std::optional<std::string> userID = {};
        std::optional<ProfileData> profile = {};
        std::optional<std::vector<std::string>> grantedScopes = {};
        std::optional<Token> idToken = {};
        Token accessToken{""};
        std::shared_ptr<const Authorizer> authorizer = {};
    };

    explicit GoogleUser(Properties properties) : properties_(std::move(properties)) {}

    const std::optional<std::string>& userID() const { return properties_.userID; }
    const std::optional<ProfileData>& profile() const { return properties_.profile; }
    const std::optional<std::vector<std::string>>& grantedScopes() const { return properties_.grantedScopes; }
    const std::optional<Token>& idToken() const { return properties_.idToken; }
    const Token& accessToken() const { return properties_.accessToken; }
    /// None when the user carries no authorizer.
    const std::shared_ptr<const Authorizer>& authorizer() const { return properties_.authorizer; }

    /// Asks the person, over `presenting`, to grant `scopes` as well. The completion comes on the main
    /// queue. Main thread.
    void addScopes(std::vector<std::string> scopes, std::shared_ptr<uikit::ViewController> presenting,
                   SignInCompletion completion) const;
    /// Hands back the user with tokens that are fresh, refreshed first when they need it. The
    /// completion comes on whatever thread the SDK chooses. Main thread.
    void refreshTokensIfNeeded(UserCompletion completion) const;

private:
    Properties properties_;
};

} // namespace platform::signin
