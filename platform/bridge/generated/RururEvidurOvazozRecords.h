/*
 * Declares the plain data that the native object exchanges with JavaScript: configuration
 * parameters, a user, the success data that wraps that user, a response tagged by
 * OneTapResponseType, an authorization result and a token pair. A field of type
 * std::optional<Nullable<...>> has two separate empty states: an empty optional, and a present but
 * null value. Bare fields always hold a value.
 */
#pragma once

// Generated interface of the native object "RururEvidurOvazoz": its records and its enumeration,
// as native code sees them. The bridge converts each to and from its JavaScript form.

#include "platform/bridge/Nullable.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::bridge::generated {

// Only webClientId is a bare field. Every other setting may be left out.
struct OneTapConfigureParams {
    std::string webClientId;
    std::optional<Nullable<std::string>> iosClientId;
    std::optional<bool> offlineAccess;
    std::optional<Nullable<std::string>> hostedDomain;
    std::optional<Nullable<std::string>> nonce;
    std::optional<Nullable<std::vector<std::string>>> scopes;
    std::optional<bool> autoSelectOnSignIn;
};

struct OneTapUser {
    std::string id;
    std::optional<Nullable<std::string>> email;
    std::optional<Nullable<std::string>> name;
    std::optional<Nullable<std::string>> givenName;
    std::optional<Nullable<std::string>> familyName;
    std::optional<Nullable<std::string>> photo;
    // The defaulted equality compares every member in declaration order, including whether each
    // optional is empty.
    bool operator==(const OneTapUser&) const = default;
};

struct OneTapSuccessData {
    OneTapUser user;
    std::vector<std::string> scopes;
    std::string idToken;
    std::optional<Nullable<std::string>> serverAuthCode;
    bool operator==(const OneTapSuccessData&) const = default;
};

enum class OneTapResponseType : int { success = 0, noSavedCredentialFound = 1, cancelled = 2 };

struct OneTapResponse {
    OneTapResponseType type;
    // Nothing in the struct ties the presence of data to type. A response can hold either type
    // with or without data.
    std::optional<Nullable<OneTapSuccessData>> data;
    bool operator==(const OneTapResponse&) const = default;
};

struct OneTapAuthorizationResult {
    std::optional<Nullable<std::string>> accessToken;
    std::optional<Nullable<std::string>> serverAuthCode;
    bool operator==(const OneTapAuthorizationResult&) const = default;
};

// Both tokens are plain strings here. In OneTapAuthorizationResult, by contrast, either token may
// be missing or null.
struct GetTokensResponse {
    std::string idToken;
    std::string accessToken;
    bool operator==(const GetTokensResponse&) const = default;
};

} // namespace platform::bridge::generated
