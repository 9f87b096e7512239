#pragma once

// A signed-in Google user as the sign-in SDK hands it out: an optional unique identifier, an
// optional profile, optional granted scopes, an optional ID token, an access token and an optional
// authorizer. Users are immutable once made and shared as std::shared_ptr<const GoogleUser>, so a
// user read on one thread stays whole while the SDK publishes another on the main thread.

#include "platform/foundation/URL.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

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

/// What authorizes requests on the user's behalf. It carries nothing yet.
class Authorizer {};

class GoogleUser {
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

private:
    Properties properties_;
};

} // namespace platform::signin
