// Generated from the interface declaration of the native object "RururEvidurOvazoz"; kept by hand here.

#pragma once

// Generated conversions of the native object "RururEvidurOvazoz": its records' fields in their
// declared order and its enumeration's strings, for the bridge's JsConverter.

#include "RururEvidurOvazoz/generated/RururEvidurOvazozRecords.h"
#include "platform/bridge/JsConverter.h"

#include <array>
#include <tuple>
#include <utility>

namespace platform::bridge {

// Each RecordField pairs a JavaScript key with the member it fills. The keys are spelled exactly
// as the members and listed in the struct's declared order.
template <>
struct RecordFields<marbletoft::rurur_evidur_ovazoz::generated::OneTapConfigureParams> {
    using R = marbletoft::rurur_evidur_ovazoz::generated::OneTapConfigureParams;
    // Only webClientId has a non-optional type. The other six members are std::optional, and
    // iosClientId, hostedDomain, nonce and scopes also wrap their values in Nullable.
    static constexpr auto fields =
        std::make_tuple(RecordField{"webClientId", &R::webClientId}, RecordField{"iosClientId", &R::iosClientId},
                        RecordField{"offlineAccess", &R::offlineAccess}, RecordField{"hostedDomain", &R::hostedDomain},
                        RecordField{"nonce", &R::nonce}, RecordField{"scopes", &R::scopes},
                        RecordField{"autoSelectOnSignIn", &R::autoSelectOnSignIn});
};

// Of the six members, only id is a plain string; every other member is an optional Nullable
// string.
template <>
struct RecordFields<marbletoft::rurur_evidur_ovazoz::generated::OneTapUser> {
    using R = marbletoft::rurur_evidur_ovazoz::generated::OneTapUser;
    static constexpr auto fields =
        std::make_tuple(RecordField{"id", &R::id}, RecordField{"email", &R::email}, RecordField{"name", &R::name},
                        RecordField{"givenName", &R::givenName}, RecordField{"familyName", &R::familyName},
                        RecordField{"photo", &R::photo});
};

// The user member is itself a record, converted through the OneTapUser specialization above.
// scopes and idToken are plain values, and serverAuthCode is an optional Nullable.
template <>
struct RecordFields<marbletoft::rurur_evidur_ovazoz::generated::OneTapSuccessData> {
    using R = marbletoft::rurur_evidur_ovazoz::generated::OneTapSuccessData;
    static constexpr auto fields =
        std::make_tuple(RecordField{"user", &R::user}, RecordField{"scopes", &R::scopes},
                        RecordField{"idToken", &R::idToken}, RecordField{"serverAuthCode", &R::serverAuthCode});
};

// type goes through the EnumStrings specialization below, so in JavaScript it appears as one of
// the three strings listed there.
template <>
struct RecordFields<marbletoft::rurur_evidur_ovazoz::generated::OneTapResponse> {
    using R = marbletoft::rurur_evidur_ovazoz::generated::OneTapResponse;
    static constexpr auto fields = std::make_tuple(RecordField{"type", &R::type}, RecordField{"data", &R::data});
};

template <>
struct RecordFields<marbletoft::rurur_evidur_ovazoz::generated::OneTapAuthorizationResult> {
    using R = marbletoft::rurur_evidur_ovazoz::generated::OneTapAuthorizationResult;
    static constexpr auto fields =
        std::make_tuple(RecordField{"accessToken", &R::accessToken}, RecordField{"serverAuthCode", &R::serverAuthCode});
};

// Both tokens are plain strings, so getTokens resolves only with a value for each; both of its
// routes reject when a token is missing or empty.
template <>
struct RecordFields<marbletoft::rurur_evidur_ovazoz::generated::GetTokensResponse> {
    using R = marbletoft::rurur_evidur_ovazoz::generated::GetTokensResponse;
    static constexpr auto fields =
        std::make_tuple(RecordField{"idToken", &R::idToken}, RecordField{"accessToken", &R::accessToken});
};

template <>
struct EnumStrings<marbletoft::rurur_evidur_ovazoz::generated::OneTapResponseType> {
    using E = marbletoft::rurur_evidur_ovazoz::generated::OneTapResponseType;
    static constexpr std::string_view name = "OneTapResponseType";
    // The size 3 counts the three enumerators. Adding a fourth entry without raising it fails to
    // compile, because std::array refuses extra initializers.
    static constexpr std::array<std::pair<E, std::string_view>, 3> strings{{
        {E::success, "success"},
        {E::noSavedCredentialFound, "noSavedCredentialFound"},
        {E::cancelled, "cancelled"},
    }};
};

} // namespace platform::bridge
