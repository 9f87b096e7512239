// "getCurrentUser" and the success records built from a sign-in SDK user.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "platform/signin/SignIn.h"

namespace marbletoft::rurur_evidur_ovazoz {

using generated::OneTapResponse;
using generated::OneTapSuccessData;
using platform::bridge::Nullable;

namespace {

using generated::OneTapResponseType;
using generated::OneTapUser;
using NullableText = std::optional<Nullable<std::string>>;

/// The profile image's edge length, in points, that the JavaScript side is given.
constexpr unsigned kPhotoDimension = 320;

/// Every field is set: a text, or null.
constexpr auto textOrNull = &platform::bridge::orNull<std::string>;

OneTapUser makeUser(const platform::signin::GoogleUser& user) {
    // A missing userID becomes "", and every optional field starts null, so a user without a
    // profile still yields a complete record.
    OneTapUser record{.id = user.userID().value_or(""),
                      .email = textOrNull(std::nullopt),
                      .name = textOrNull(std::nullopt),
                      .givenName = textOrNull(std::nullopt),
                      .familyName = textOrNull(std::nullopt),
                      .photo = textOrNull(std::nullopt)};
    if (const auto& profile = user.profile()) {
        record.email = textOrNull(profile->email());
        record.name = textOrNull(profile->name());
        record.givenName = textOrNull(profile->givenName());
        record.familyName = textOrNull(profile->familyName());
        // The photo stays null when the SDK gives no image URL for 320 points.
        if (const auto url = profile->imageURL(kPhotoDimension)) record.photo = textOrNull(url->absoluteString());
    }
    return record;
}

} // namespace

Nullable<OneTapSuccessData> HybridRururEvidurOvazoz::getCurrentUser() {
    // The SDK publishes whole, immutable users, so reading one here needs no hand-off.
    const auto user = platform::signin::SignIn::sharedInstance().currentUser();
    // Nobody signed in is not an error: JavaScript gets null.
    if (!user) return nullptr;
    // This path never carries a server auth code.
    return makeSuccessData(*user, std::nullopt);
}

OneTapSuccessData HybridRururEvidurOvazoz::makeSuccessData(const platform::signin::GoogleUser& user,
                                                           std::optional<std::string> serverAuthCode) {
    // Missing scopes become an empty list and a missing ID token becomes "", not null, unlike the
    // user's optional fields.
    return OneTapSuccessData{
        .user = makeUser(user),
        .scopes = user.grantedScopes().value_or(std::vector<std::string>{}),
        .idToken = user.idToken() ? user.idToken()->tokenString() : std::string(),
        .serverAuthCode = textOrNull(serverAuthCode),
    };
}

OneTapResponse HybridRururEvidurOvazoz::makeSuccessResponse(const platform::signin::GoogleUser& user,
                                                            std::optional<std::string> serverAuthCode) {
    // The success data is wrapped with the success type.
    return OneTapResponse{.type = OneTapResponseType::success,
                          .data = Nullable<OneTapSuccessData>(makeSuccessData(user, std::move(serverAuthCode)))};
}

} // namespace marbletoft::rurur_evidur_ovazoz
