/*
 * Tells JsConverter how each generated record maps to a JavaScript object, and how the enumeration
 * maps to strings. For each record, a tuple of RecordField entries pairs a property name with a
 * member pointer, in the struct's declared order. For OneTapResponseType, EnumStrings pairs each
 * value with its string. Nested records are converted through their own specializations in this
 * file.
 */
#pragma once

// Generated conversions of the native object "RururEvidurOvazoz": its records' fields in their
// declared order and its enumeration's strings, for the bridge's JsConverter.

#include "platform/bridge/JsConverter.h"
#include "platform/bridge/generated/RururEvidurOvazozRecords.h"

#include <array>
#include <tuple>
#include <utility>

namespace platform::bridge {

template <>
struct RecordFields<generated::OneTapConfigureParams> {
    using R = generated::OneTapConfigureParams;
    // Each property name is spelled the same as its member. A member added to the struct in
    // RururEvidurOvazozRecords.h gets no property until an entry for it is added here.
    static constexpr auto fields = std::make_tuple(
        RecordField{"webClientId", &R::webClientId}, RecordField{"iosClientId", &R::iosClientId},
        RecordField{"offlineAccess", &R::offlineAccess}, RecordField{"hostedDomain", &R::hostedDomain},
        RecordField{"nonce", &R::nonce}, RecordField{"scopes", &R::scopes},
        RecordField{"autoSelectOnSignIn", &R::autoSelectOnSignIn});
};

template <>
struct RecordFields<generated::OneTapUser> {
    using R = generated::OneTapUser;
    static constexpr auto fields = std::make_tuple(
        RecordField{"id", &R::id}, RecordField{"email", &R::email}, RecordField{"name", &R::name},
        RecordField{"givenName", &R::givenName}, RecordField{"familyName", &R::familyName},
        RecordField{"photo", &R::photo});
};

template <>
struct RecordFields<generated::OneTapSuccessData> {
    using R = generated::OneTapSuccessData;
    // The user field is a record itself and is converted through the OneTapUser entry above. The
    // scopes field is a plain vector of strings.
    static constexpr auto fields =
        std::make_tuple(RecordField{"user", &R::user}, RecordField{"scopes", &R::scopes},
                        RecordField{"idToken", &R::idToken}, RecordField{"serverAuthCode", &R::serverAuthCode});
};

template <>
struct RecordFields<generated::OneTapResponse> {
    using R = generated::OneTapResponse;
    // The data field nests OneTapSuccessData, which in turn nests OneTapUser. This chain links
    // three of the specializations here.
    static constexpr auto fields = std::make_tuple(RecordField{"type", &R::type}, RecordField{"data", &R::data});
};

template <>
struct RecordFields<generated::OneTapAuthorizationResult> {
    using R = generated::OneTapAuthorizationResult;
    static constexpr auto fields =
        std::make_tuple(RecordField{"accessToken", &R::accessToken}, RecordField{"serverAuthCode", &R::serverAuthCode});
};

template <>
struct RecordFields<generated::GetTokensResponse> {
    using R = generated::GetTokensResponse;
    static constexpr auto fields =
        std::make_tuple(RecordField{"idToken", &R::idToken}, RecordField{"accessToken", &R::accessToken});
};

template <>
struct EnumStrings<generated::OneTapResponseType> {
    using E = generated::OneTapResponseType;
    static constexpr std::string_view name = "OneTapResponseType";
    // The array holds one pair for each of the three enumerators, and each string equals its
    // enumerator's name. A new enumerator needs both a new pair and a larger array size.
    static constexpr std::array<std::pair<E, std::string_view>, 3> strings{{
        {E::success, "success"},
        {E::noSavedCredentialFound, "noSavedCredentialFound"},
        {E::cancelled, "cancelled"},
    }};
};

} // namespace platform::bridge
