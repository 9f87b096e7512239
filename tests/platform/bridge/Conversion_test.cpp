#include "RururEvidurOvazoz/generated/RururEvidurOvazozConversions.h"
#include "platform/bridge/JsConverter.h"
#include "platform/host/JsError.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using platform::bridge::fromJs;
using platform::bridge::Nullable;
using platform::bridge::toJs;
using platform::host::JsError;
using platform::host::JsObject;
using platform::host::JsValue;
using namespace marbletoft::rurur_evidur_ovazoz::generated;

namespace {

// How a converted field reads: "absent", "null" or its value.
std::string state(const std::string& value) { return "\"" + value + "\""; }
std::string state(const std::vector<std::string>& values) {
    std::string text = "[";
    for (const auto& value : values) text += (text.size() > 1 ? "," : "") + value;
    return text + "]";
}
template <class T>
std::string state(const Nullable<T>& field) {
    return field.isNull() ? "null" : state(*field.value());
}
template <class T>
std::string state(const std::optional<T>& field) {
    if (!field) return "absent";
    if constexpr (std::is_same_v<T, bool>)
        return *field ? "true" : "false";
    else
        return state(*field);
}

JsValue strings(std::vector<std::string> values) {
    JsValue::Array array;
    for (auto& value : values) array.push_back(JsValue::string(value));
    return JsValue::array(array);
}

/// The result of converting `properties` as the "params" argument: the field's state, or the refusal.
std::string convertParams(const JsObject& properties,
                          const std::function<std::string(const OneTapConfigureParams&)>& field) {
    try {
        return field(fromJs<OneTapConfigureParams>(JsValue::object(properties), "params"));
    } catch (const JsError& error) {
        return "refused: " + error.message();
    }
}

} // namespace

// Each field of the configure record, as the record table allows it: missing, undefined, null, a
// value, and a value of another kind.
TEST(RecordConversion, ConfigureParamsKeepAbsentUndefinedAndNullApartFieldByField) {
    struct Case {
        const char* field;
        std::function<std::string(const OneTapConfigureParams&)> read;
        JsValue value;
        std::string valueState;
        JsValue otherKind;
        std::string expectedKinds; // as a refusal names them
        bool mayBeAbsent;
        bool mayBeNull;
    };
    const Case cases[] = {
        {"webClientId", [](const auto& p) { return state(p.webClientId); }, JsValue::string("web"), "\"web\"",
         JsValue::number(1), "a string", false, false},
        {"iosClientId", [](const auto& p) { return state(p.iosClientId); }, JsValue::string("ios"), "\"ios\"",
         JsValue::boolean(true), "a string, null or undefined", true, true},
        {"offlineAccess", [](const auto& p) { return state(p.offlineAccess); }, JsValue::boolean(true), "true",
         JsValue::string("true"), "a boolean or undefined", true, false},
        {"hostedDomain", [](const auto& p) { return state(p.hostedDomain); }, JsValue::string("example.com"),
         "\"example.com\"", JsValue::array({}), "a string, null or undefined", true, true},
        {"nonce", [](const auto& p) { return state(p.nonce); }, JsValue::string("n-1"), "\"n-1\"", JsValue::number(7),
         "a string, null or undefined", true, true},
        {"scopes", [](const auto& p) { return state(p.scopes); }, strings({"email", "profile"}), "[email,profile]",
         JsValue::string("email"), "an array, null or undefined", true, true},
        {"autoSelectOnSignIn", [](const auto& p) { return state(p.autoSelectOnSignIn); }, JsValue::boolean(false),
         "false", JsValue::object({}), "a boolean or undefined", true, false},
    };
    for (const Case& c : cases) {
        const std::string field = c.field;
        const auto with = [&](std::optional<JsValue> value) {
            JsObject properties;
            if (field != "webClientId") properties.set("webClientId", JsValue::string("web"));
            if (value) properties.set(field, *value);
            return properties;
        };
        const std::string refusedAs = "refused: params." + field + " must be " + c.expectedKinds + ", got ";

        EXPECT_EQ(convertParams(with(c.value), c.read), c.valueState) << field << " with a value";
        EXPECT_EQ(convertParams(with(c.otherKind), c.read), refusedAs + JsValue::kindName(c.otherKind.kind()))
            << field << " with another kind";
        EXPECT_EQ(convertParams(with(std::nullopt), c.read), c.mayBeAbsent ? "absent" : refusedAs + "undefined")
            << field << " missing";
        EXPECT_EQ(convertParams(with(JsValue::undefined()), c.read), c.mayBeAbsent ? "absent" : refusedAs + "undefined")
            << field << " undefined";
        EXPECT_EQ(convertParams(with(JsValue::null()), c.read), c.mayBeNull ? "null" : refusedAs + "null")
            << field << " null";
    }
}

TEST(RecordConversion, RefusalsNameTheNestedFieldAndTheFirstBadOne) {
    struct Case {
        const char* name;
        JsValue params;
        std::string expected;
    };
    const Case cases[] = {
        {"not an object", JsValue::string("web"), "params must be an object, got string"},
        {"a bad list entry",
         JsValue::object({{"webClientId", JsValue::string("w")},
                          {"scopes", JsValue::array({JsValue::string("email"), JsValue::null()})}}),
         "params.scopes[1] must be a string, got null"},
        {"two bad fields", JsValue::object({{"nonce", JsValue::number(1)}, {"webClientId", JsValue::number(2)}}),
         "params.webClientId must be a string, got number"}, // declared order, not the object's order
    };
    for (const Case& c : cases) {
        try {
            fromJs<OneTapConfigureParams>(c.params, "params");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const JsError& error) {
            EXPECT_EQ(error.message(), c.expected) << c.name;
        }
    }
}

TEST(RecordConversion, RecordsSentToJavaScriptSetEveryFieldInDeclaredOrder) {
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
    const OneTapSuccessData data{user, {"email"}, "id-token", Nullable<std::string>(nullptr)};
    const JsValue dataValue = JsValue::object({{"user", userValue},
                                               {"scopes", strings({"email"})},
                                               {"idToken", JsValue::string("id-token")},
                                               {"serverAuthCode", JsValue::null()}});
    struct Case {
        const char* name;
        JsValue converted;
        JsValue expected;
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.converted.deepEquals(c.expected))
            << c.name << "\n  got      " << c.converted.describe() << "\n  expected " << c.expected.describe();

    // A record from JavaScript reads back as the same native record.
    const OneTapResponse response{OneTapResponseType::success, Nullable<OneTapSuccessData>(data)};
    EXPECT_EQ(fromJs<OneTapResponse>(toJs(response), "response"), response);
}

TEST(EnumerationConversion, CrossesAsItsStringsAndRefusesOthers) {
    using namespace std::string_literals;
    const std::pair<OneTapResponseType, const char*> strings[] = {
        {OneTapResponseType::success, "success"},
        {OneTapResponseType::noSavedCredentialFound, "noSavedCredentialFound"},
        {OneTapResponseType::cancelled, "cancelled"},
    };
    for (const auto& [value, string] : strings) {
        EXPECT_TRUE(toJs(value).strictlyEquals(JsValue::string(string))) << string;
        EXPECT_EQ(fromJs<OneTapResponseType>(JsValue::string(string), "type"), value) << string;
    }

    const std::pair<JsValue, std::string> refused[] = {
        // Compared byte for byte.
        {JsValue::string("Success"), "Cannot convert \"Success\" to enum OneTapResponseType - invalid value!"},
        // A text may hold NUL characters; the message keeps what follows them.
        {JsValue::string("succ\0ess"s), "Cannot convert \"succ\0ess\" to enum OneTapResponseType - invalid value!"s},
        {JsValue::number(0), "type must be a string, got number"},
    };
    for (const auto& [value, message] : refused) {
        try {
            fromJs<OneTapResponseType>(value, "type");
            ADD_FAILURE() << value.describe() << " accepted";
        } catch (const JsError& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
    EXPECT_THROW(toJs(static_cast<OneTapResponseType>(7)), std::logic_error);
}
