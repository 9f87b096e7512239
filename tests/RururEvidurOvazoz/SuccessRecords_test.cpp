/*
 * Checks how makeSuccessData and makeSuccessResponse turn a GoogleUser into the record handed to
 * JavaScript. A full user and its full expected record are built once, and each case edits both
 * copies with `changed`, so every case shows how one missing or odd value maps. In these cases a
 * missing profile sets all five profile fields to null, and a missing identifier or ID token
 * becomes empty text. Missing scopes become an empty list, and scopes keep the SDK's order. The
 * server auth code comes through unchanged, or as null when none is given.
 */
#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include <gtest/gtest.h>

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;
using marbletoft::rurur_evidur_ovazoz::generated::OneTapResponseType;
using marbletoft::rurur_evidur_ovazoz::generated::OneTapSuccessData;
using marbletoft::rurur_evidur_ovazoz::generated::OneTapUser;
using platform::bridge::Nullable;
using platform::signin::GoogleUser;
using platform::signin::ProfileData;
using platform::signin::Token;

namespace {

using Field = std::optional<Nullable<std::string>>;
// Wraps a value as a present, non-null field; `null` below is a present field holding null, which
// EXPECT_EQ tells apart from an unset optional.
Field text(std::string value) { return Nullable<std::string>(std::move(value)); }
const Field null = Nullable<std::string>(nullptr);

ProfileData fullProfile() {
    return ProfileData({.email = "ada@example.com",
                        .name = "Ada Lovelace",
                        .givenName = "Ada",
                        .familyName = "Lovelace",
                        .imageAddress = "https://example.com/photo/ada"});
}

GoogleUser::Properties fullUser() {
    return {.userID = "1234567890",
            .profile = fullProfile(),
            .grantedScopes = std::vector<std::string>{"email", "profile", "openid"},
            .idToken = Token("id-token"),
            .accessToken = Token("access-token")};
}

// The photo expected here is the profile's image address with "=s320" appended, so the record does
// not copy the address as given.
OneTapSuccessData fullData() {
    return {.user = {.id = "1234567890",
                     .email = text("ada@example.com"),
                     .name = text("Ada Lovelace"),
                     .givenName = text("Ada"),
                     .familyName = text("Lovelace"),
                     .photo = text("https://example.com/photo/ada=s320")},
            .scopes = {"email", "profile", "openid"},
            .idToken = "id-token",
            .serverAuthCode = null};
}

// Takes `value` by copy, applies `change` and returns the copy, so fullUser() and fullData() stay
// the untouched base for every case.
template <typename T, typename Change>
T changed(T value, Change change) {
    change(value);
    return value;
}

struct RecordCase {
    const char* name;
    GoogleUser::Properties user;
    OneTapSuccessData expected;
};

// The expected record of each case must have every field present: a value missing from the user
// turns into null, empty text or an empty list, never an unset field.
TEST(SuccessRecords, EveryFieldIsSetAndAMissingValueBecomesEmptyOrNull) {
    using U = GoogleUser::Properties;
    using D = OneTapSuccessData;
    const RecordCase cases[] = {
        {"everything given", fullUser(), fullData()},
        {"no profile", changed(fullUser(), [](U& u) { u.profile.reset(); }),
         changed(
             fullData(),
             [](D& d) { d.user.email = d.user.name = d.user.givenName = d.user.familyName = d.user.photo = null; })},
        {"profile without given name",
         changed(fullUser(),
                 [](U& u) {
                     // Dropping only givenName must null only givenName; the other profile fields
                     // still come through.
                     u.profile = ProfileData({.email = "ada@example.com",
                                              .name = "Ada Lovelace",
                                              .familyName = "Lovelace",
                                              .imageAddress = "https://example.com/photo/ada"});
                 }),
         changed(fullData(), [](D& d) { d.user.givenName = null; })},
        {"profile without family name or image",
         changed(fullUser(),
                 [](U& u) {
                     // With no family name and no image address, familyName and photo must both be
                     // null; the photo is not built from anything else.
                     u.profile = ProfileData({.email = "ada@example.com", .name = "Ada Lovelace", .givenName = "Ada"});
                 }),
         changed(fullData(), [](D& d) { d.user.familyName = d.user.photo = null; })},
        {"profile with empty email and name",
         changed(fullUser(), [](U& u) { u.profile = ProfileData({.email = "", .name = ""}); }),
         changed(fullData(),
                 [](D& d) {
                     // An empty email and name stay empty text rather than null: only fields the
                     // profile lacks become null.
                     d.user.email = d.user.name = text("");
                     d.user.givenName = d.user.familyName = d.user.photo = null;
                 })},
        {"no unique identifier", changed(fullUser(), [](U& u) { u.userID.reset(); }),
         changed(fullData(), [](D& d) { d.user.id = ""; })},
        {"no ID token", changed(fullUser(), [](U& u) { u.idToken.reset(); }),
         changed(fullData(), [](D& d) { d.idToken = ""; })},
        {"no granted scopes", changed(fullUser(), [](U& u) { u.grantedScopes.reset(); }),
         changed(fullData(), [](D& d) { d.scopes.clear(); })},
        {"scopes kept in the SDK's order",
         changed(fullUser(),
                 [](U& u) {
                     // Scopes given as z, a, m must come back in that same order, so the code
                     // neither sorts nor deduplicates them.
                     u.grantedScopes = std::vector<std::string>{"z", "a", "m"};
                 }),
         changed(fullData(),
                 [](D& d) {
                     d.scopes = {"z", "a", "m"};
                 })},
    };
    for (const auto& c : cases) {
        // No server auth code is passed, so serverAuthCode must be null in every case; each field
        // is compared on its own so a failure names the field.
        const auto data = HybridRururEvidurOvazoz::makeSuccessData(GoogleUser(c.user), std::nullopt);
        EXPECT_EQ(data.user, c.expected.user) << c.name;
        EXPECT_EQ(data.scopes, c.expected.scopes) << c.name;
        EXPECT_EQ(data.idToken, c.expected.idToken) << c.name;
        EXPECT_EQ(data.serverAuthCode, c.expected.serverAuthCode) << c.name;
    }
}

TEST(SuccessRecords, ASuccessResponseCarriesTheServerAuthCodeUnchangedOrNull) {
    const GoogleUser user(fullUser());
    // The code " code/4 " has spaces on both sides and must come back unchanged, so it is neither
    // trimmed nor checked.
    const auto withCode = HybridRururEvidurOvazoz::makeSuccessResponse(user, " code/4 ");
    EXPECT_EQ(withCode.type, OneTapResponseType::success);
    EXPECT_EQ(withCode.data, Nullable<OneTapSuccessData>(changed(
                                 fullData(), [](OneTapSuccessData& d) { d.serverAuthCode = text(" code/4 "); })));

    // Without a code the response is still of type success, and its data equals fullData(), whose
    // serverAuthCode is null.
    const auto withoutCode = HybridRururEvidurOvazoz::makeSuccessResponse(user, std::nullopt);
    EXPECT_EQ(withoutCode.type, OneTapResponseType::success);
    EXPECT_EQ(withoutCode.data, Nullable<OneTapSuccessData>(fullData()));
}

} // namespace
