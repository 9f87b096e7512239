// The sign-in object's generated interface, as the JavaScript side meets it: its methods and their
// arguments in their declared order, the shape of each field of its records, and its enumeration's
// strings.

#include "RururEvidurOvazoz/generated/HybridRururEvidurOvazozSpec.h"
#include "RururEvidurOvazoz/generated/RururEvidurOvazozConversions.h"
#include "tests/harness/BridgeCalls.h"
#include "tests/harness/BridgeConversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using harness::fieldState;
using harness::jsStrings;
using marbletoft::rurur_evidur_ovazoz::generated::GetTokensResponse;
using marbletoft::rurur_evidur_ovazoz::generated::HybridRururEvidurOvazozSpec;
using marbletoft::rurur_evidur_ovazoz::generated::OneTapAuthorizationResult;
using marbletoft::rurur_evidur_ovazoz::generated::OneTapConfigureParams;
using marbletoft::rurur_evidur_ovazoz::generated::OneTapResponse;
using marbletoft::rurur_evidur_ovazoz::generated::OneTapResponseType;
using marbletoft::rurur_evidur_ovazoz::generated::OneTapSuccessData;
using marbletoft::rurur_evidur_ovazoz::generated::OneTapUser;
using platform::bridge::fromJs;
using platform::bridge::Nullable;
using platform::bridge::toJs;
using platform::host::JsValue;
using namespace harness;

// Creates the object from the registry by its spec name, casts its native side to a HybridObject,
// and compares the full list of method names, so a rename, a reorder or an added or dropped method
// fails the test.
TEST(GeneratedInterface, RegistersTheElevenMethodsInTheirDeclaredOrder) {
    const JsValue object = create(HybridRururEvidurOvazozSpec::kName);
    // dynamic_pointer_cast gives null when the native object is not a HybridObject; the ASSERT
    // stops the test there instead of dereferencing null.
    const auto native = std::dynamic_pointer_cast<platform::bridge::HybridObject>(object.asNativeObject());
    ASSERT_TRUE(native);
    EXPECT_EQ(native->methodNames(),
              (std::vector<std::string>{"configure", "checkPlayServices", "signIn", "createAccount",
                                        "presentExplicitSignIn", "requestScopes", "getCurrentUser", "getTokens",
                                        "clearCachedAccessToken", "signOut", "revokeAccess"}));
}

// Each error names the method, the path to the bad argument (down to a field or an array index
// such as params.scopes[0]), the kinds it accepts, and the kind it got.
TEST(GeneratedInterface, ArgumentsOfTheWrongShapeAreRefusedNamingTheArgumentAndWhatItTakes) {
    struct Case {
        const char* method;
        std::vector<JsValue> arguments;
        std::string expected;
    };
    // The rows cover a missing argument seen as undefined, a null required field, a bad array
    // element, one argument too many (2 for 1), null refused where only a boolean or undefined is
    // allowed, a string in place of an array, a stray argument to a method that takes none, and an
    // unknown method name.
    const Case cases[] = {
        {"configure", {}, "RururEvidurOvazoz.configure(...): params must be an object, got undefined"},
        {"configure",
         {JsValue::object({{"webClientId", JsValue::null()}})},
         "RururEvidurOvazoz.configure(...): params.webClientId must be a string, got null"},
        {"configure",
         {JsValue::object({{"webClientId", text("w")}, {"scopes", JsValue::array({JsValue::number(1)})}})},
         "RururEvidurOvazoz.configure(...): params.scopes[0] must be a string, got number"},
        {"configure",
         {JsValue::object({{"webClientId", text("w")}}), JsValue::boolean(true)},
         "RururEvidurOvazoz.configure(...): expected 1 argument, got 2"},
        {"checkPlayServices",
         {JsValue::null()},
         "RururEvidurOvazoz.checkPlayServices(...): showPlayServicesUpdateDialog must be a boolean or undefined, got "
         "null"},
        {"requestScopes", {text("email")}, "RururEvidurOvazoz.requestScopes(...): scopes must be an array, got string"},
        {"clearCachedAccessToken",
         {},
         "RururEvidurOvazoz.clearCachedAccessToken(...): accessToken must be a string, got undefined"},
        {"revokeAccess",
         {JsValue::number(3)},
         "RururEvidurOvazoz.revokeAccess(...): emailOrUniqueId must be a string, got number"},
        {"signIn", {JsValue::undefined()}, "RururEvidurOvazoz.signIn(...): expected 0 arguments, got 1"},
        {"signUp", {}, "RururEvidurOvazoz.signUp(...): no such method"},
    };
    // One object serves every row. The method name is streamed into each failure so the failing
    // row can be told apart.
    const JsValue object = create(HybridRururEvidurOvazozSpec::kName);
    for (const Case& c : cases) EXPECT_EQ(errorFrom(object, c.method, c.arguments), c.expected) << c.method;
}

// Each field of the configure record, as the record table allows it: missing, undefined, null, a
// value, and a value of another kind.
TEST(GeneratedInterface, ConfigureParamsKeepAbsentUndefinedAndNullApartFieldByField) {
    using P = OneTapConfigureParams;
    // The base record {webClientId: "web"} is the smallest valid one, since webClientId is
    // required. Each row gives a field, an accessor reading its state, a good value with its
    // printed form, a value of the wrong kind, and the accepted kinds named in the refusal. The
    // two flags follow those kinds: the first is true where undefined is allowed and the second
    // where null is allowed. For example, offlineAccess is "a boolean or undefined", so its flags
    // are true, false.
    harness::expectFieldShapes<P>(
        "params", {{"webClientId", JsValue::string("web")}},
        {
            {"webClientId", [](const P& p) { return fieldState(p.webClientId); }, JsValue::string("web"), "\"web\"",
             JsValue::number(1), "a string", false, false},
            {"iosClientId", [](const P& p) { return fieldState(p.iosClientId); }, JsValue::string("ios"), "\"ios\"",
             JsValue::boolean(true), "a string, null or undefined", true, true},
            {"offlineAccess", [](const P& p) { return fieldState(p.offlineAccess); }, JsValue::boolean(true), "true",
             JsValue::string("true"), "a boolean or undefined", true, false},
            {"hostedDomain", [](const P& p) { return fieldState(p.hostedDomain); }, JsValue::string("example.com"),
             "\"example.com\"", JsValue::array({}), "a string, null or undefined", true, true},
            {"nonce", [](const P& p) { return fieldState(p.nonce); }, JsValue::string("n-1"), "\"n-1\"",
             JsValue::number(7), "a string, null or undefined", true, true},
            {"scopes", [](const P& p) { return fieldState(p.scopes); }, jsStrings({"email", "profile"}),
             "[email,profile]", JsValue::string("email"), "an array, null or undefined", true, true},
            {"autoSelectOnSignIn", [](const P& p) { return fieldState(p.autoSelectOnSignIn); }, JsValue::boolean(false),
             "false", JsValue::object({}), "a boolean or undefined", true, false},
        });
}

// Each row converts a native value with toJs and compares it with the JavaScript object expected.
// The first field of OneTapUser is a plain string, and the rest are Nullable.
TEST(GeneratedInterface, RecordsSentToJavaScriptSetEveryFieldInDeclaredOrder) {
    // Nullable(nullptr) fields must reach JavaScript as null, not undefined, as the matching
    // entries of userValue show.
    const OneTapUser user{"u1",
                          Nullable<std::string>("a@example.com"),
                          Nullable<std::string>(nullptr),
                          Nullable<std::string>("Ada"),
                          Nullable<std::string>(nullptr),
                          Nullable<std::string>(nullptr)};
    const JsValue userValue = JsValue::object({{"id", JsValue::string("u1")},
                                               {"email", JsValue::string("a@example.com")},
                                               {"name", JsValue::null()},
                                               {"givenName", JsValue::string("Ada")},
                                               {"familyName", JsValue::null()},
                                               {"photo", JsValue::null()}});
    // A success payload whose serverAuthCode is explicitly null, reused for the success response
    // and the current-user rows.
    const OneTapSuccessData data{user, {"email"}, "id-token", Nullable<std::string>(nullptr)};
    const JsValue dataValue = JsValue::object({{"user", userValue},
                                               {"scopes", jsStrings({"email"})},
                                               {"idToken", JsValue::string("id-token")},
                                               {"serverAuthCode", JsValue::null()}});
    // The rows keep absent and null apart. A std::nullopt data field crosses as undefined, while
    // Nullable(nullptr) crosses as null. A default-built OneTapAuthorizationResult leaves both its
    // fields undefined, whereas explicit null fields cross as null. No current user is a bare
    // null, not an object.
    harness::expectCrossings({
        {"success", toJs(OneTapResponse{OneTapResponseType::success, Nullable<OneTapSuccessData>(data)}),
         JsValue::object({{"type", JsValue::string("success")}, {"data", dataValue}})},
        {"cancelled: data undefined, not null", toJs(OneTapResponse{OneTapResponseType::cancelled, std::nullopt}),
         JsValue::object({{"type", JsValue::string("cancelled")}, {"data", JsValue::undefined()}})},
        {"no saved credential", toJs(OneTapResponse{OneTapResponseType::noSavedCredentialFound, std::nullopt}),
         JsValue::object({{"type", JsValue::string("noSavedCredentialFound")}, {"data", JsValue::undefined()}})},
        {"authorization", toJs(OneTapAuthorizationResult{Nullable<std::string>("at"), Nullable<std::string>(nullptr)}),
         JsValue::object({{"accessToken", JsValue::string("at")}, {"serverAuthCode", JsValue::null()}})},
        {"authorization, nothing held", toJs(OneTapAuthorizationResult{}),
         JsValue::object({{"accessToken", JsValue::undefined()}, {"serverAuthCode", JsValue::undefined()}})},
        {"tokens", toJs(GetTokensResponse{"id", "access"}),
         JsValue::object({{"idToken", JsValue::string("id")}, {"accessToken", JsValue::string("access")}})},
        {"current user", toJs(Nullable<OneTapSuccessData>(data)), dataValue},
        {"no current user", toJs(Nullable<OneTapSuccessData>(nullptr)), JsValue::null()},
    });

    // A record from JavaScript reads back as the same native record.
    const OneTapResponse response{OneTapResponseType::success, Nullable<OneTapSuccessData>(data)};
    // Converting to JavaScript and back with fromJs must give an equal record; "response" is the
    // path that would be named in any refusal.
    EXPECT_EQ(fromJs<OneTapResponse>(toJs(response), "response"), response);
}

// Each enumerator is checked against the exact string it crosses as.
TEST(GeneratedInterface, TheResponseTypeCrossesAsItsStrings) {
    harness::expectEnumerationStrings<OneTapResponseType>({
        {OneTapResponseType::success, "success"},
        {OneTapResponseType::noSavedCredentialFound, "noSavedCredentialFound"},
        {OneTapResponseType::cancelled, "cancelled"},
    });
    // Matching is case-sensitive: "Success" with a capital S is refused, and the message names
    // both the value and the enumeration.
    EXPECT_EQ(harness::refusalOf<OneTapResponseType>(JsValue::string("Success"), "type"),
              "Cannot convert \"Success\" to enum OneTapResponseType - invalid value!");
}
