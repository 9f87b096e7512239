// Generated from the interface declaration of the native object "RururEvidurOvazoz"; kept by hand here.

#pragma once

// Generated interface of the native object "RururEvidurOvazoz": its records and its enumeration,
// as native code sees them. The bridge converts each to and from its JavaScript form.

#include "platform/bridge/Nullable.h"

#include <optional>
#include <string>
#include <vector>

namespace marbletoft::rurur_evidur_ovazoz::generated {

struct OneTapConfigureParams {
    std::string webClientId;
    std::optional<platform::bridge::Nullable<std::string>> iosClientId;
    std::optional<bool> offlineAccess;
    std::optional<platform::bridge::Nullable<std::string>> hostedDomain;
    std::optional<platform::bridge::Nullable<std::string>> nonce;
    std::optional<platform::bridge::Nullable<std::vector<std::string>>> scopes;
    std::optional<bool> autoSelectOnSignIn;
};

struct OneTapUser {
    std::string id;
    std::optional<platform::bridge::Nullable<std::string>> email;
    std::optional<platform::bridge::Nullable<std::string>> name;
    std::optional<platform::bridge::Nullable<std::string>> givenName;
    std::optional<platform::bridge::Nullable<std::string>> familyName;
    std::optional<platform::bridge::Nullable<std::string>> photo;
    bool operator==(const OneTapUser&) const = default;
};

struct OneTapSuccessData {
    OneTapUser user;
    std::vector<std::string> scopes;
    std::string idToken;
    std::optional<platform::bridge::Nullable<std::string>> serverAuthCode;
    bool operator==(const OneTapSuccessData&) const = default;
};

enum class OneTapResponseType : int { success = 0, noSavedCredentialFound = 1, cancelled = 2 };

struct OneTapResponse {
    OneTapResponseType type;
    std::optional<platform::bridge::Nullable<OneTapSuccessData>> data;
    bool operator==(const OneTapResponse&) const = default;
};

struct OneTapAuthorizationResult {
    std::optional<platform::bridge::Nullable<std::string>> accessToken;
    std::optional<platform::bridge::Nullable<std::string>> serverAuthCode;
    bool operator==(const OneTapAuthorizationResult&) const = default;
};

struct GetTokensResponse {
    std::string idToken;
    std::string accessToken;
    bool operator==(const GetTokensResponse&) const = default;
};

} // namespace marbletoft::rurur_evidur_ovazoz::generated
