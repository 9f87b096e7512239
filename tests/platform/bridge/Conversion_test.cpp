/*
 * Tests how bridge records and enumerations cross between native values and JavaScript values:
 * whether a field that is missing, undefined or null is accepted, refusal messages that give the
 * nested path of the bad field, records sent to JavaScript with every field set in declared order,
 * and enumerations crossing as their strings. The harness helpers run the conversions and do the
 * comparing, so each test is mostly a table of cases.
 */
#include "platform/bridge/JsConverter.h"
#include "platform/host/JsError.h"
#include "tests/harness/BridgeConversions.h"
#include "tests/platform/bridge/SampleInterface.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using bridge_test::Item;
using bridge_test::Result;
using bridge_test::ResultKind;
using bridge_test::Settings;
using harness::fieldState;
using harness::jsStrings;
using harness::refusalOf;
using platform::bridge::fromJs;
using platform::bridge::Nullable;
using platform::bridge::toJs;
using platform::host::JsValue;

// A field of each shape: missing, undefined, null, a value, and a value of another kind.
TEST(RecordConversion, FieldsKeepAbsentUndefinedAndNullApartAsTheirShapesSay) {
    // The base object supplies name so that rows about other fields can convert. Each row gives
    // the field, how to read its state back, a good value and its reading, a value of the wrong
    // kind and the kinds its refusal names, then two flags that match that text: true, true where
    // null and undefined are allowed (note, tags), true, false for undefined only (loud), false,
    // false for neither (name).
    harness::expectFieldShapes<Settings>(
        "settings", {{"name", JsValue::string("sample")}},
        {
            {"name", [](const Settings& s) { return fieldState(s.name); }, JsValue::string("n"), "\"n\"",
             JsValue::number(1), "a string", false, false},
            {"note", [](const Settings& s) { return fieldState(s.note); }, JsValue::string("a note"), "\"a note\"",
             JsValue::boolean(true), "a string, null or undefined", true, true},
            {"loud", [](const Settings& s) { return fieldState(s.loud); }, JsValue::boolean(true), "true",
             JsValue::string("true"), "a boolean or undefined", true, false},
            {"tags", [](const Settings& s) { return fieldState(s.tags); }, jsStrings({"red", "blue"}), "[red,blue]",
             JsValue::string("red"), "an array, null or undefined", true, true},
        });
}

// A message starts from the root name handed to the conversion and adds field names and list
// indexes, as in settings.tags[1].
TEST(RecordConversion, RefusalsNameTheNestedFieldAndTheFirstBadOne) {
    struct Case {
        const char* name;
        JsValue settings;
        std::string expected;
    };
    const Case cases[] = {
        {"not an object", JsValue::string("sample"), "settings must be an object, got string"},
        {"a bad list entry",
         JsValue::object(
             {{"name", JsValue::string("s")}, {"tags", JsValue::array({JsValue::string("red"), JsValue::null()})}}),
         "settings.tags[1] must be a string, got null"},
        {"two bad fields", JsValue::object({{"note", JsValue::number(1)}, {"name", JsValue::number(2)}}),
         "settings.name must be a string, got number"}, // declared order, not the object's order
    };
    // Each refusal names only one field: in the third case note holds a number too, yet only name
    // is reported.
    for (const Case& c : cases) EXPECT_EQ(refusalOf<Settings>(c.settings, "settings"), c.expected) << c.name;
}

TEST(RecordConversion, RecordsSentToJavaScriptSetEveryFieldInDeclaredOrder) {
    // An item whose label is explicitly null, reused below as a nested record.
    const Item item{"i1", Nullable<std::string>(nullptr)};
    const JsValue itemValue = JsValue::object({{"id", JsValue::string("i1")}, {"label", JsValue::null()}});
    // Each row pairs a converted native value with the JavaScript value it must equal. A
    // std::nullopt field becomes undefined, a Nullable holding nullptr becomes null, and a default
    // Item gives an empty id with label undefined.
    harness::expectCrossings({
        {"found: a record within a record", toJs(Result{ResultKind::found, Nullable<Item>(item)}),
         JsValue::object({{"kind", JsValue::string("found")}, {"item", itemValue}})},
        {"cancelled: item undefined, not null", toJs(Result{ResultKind::cancelled, std::nullopt}),
         JsValue::object({{"kind", JsValue::string("cancelled")}, {"item", JsValue::undefined()}})},
        {"not found: item null", toJs(Result{ResultKind::notFound, Nullable<Item>(nullptr)}),
         JsValue::object({{"kind", JsValue::string("notFound")}, {"item", JsValue::null()}})},
        {"a value", toJs(Item{"i2", Nullable<std::string>("Two")}),
         JsValue::object({{"id", JsValue::string("i2")}, {"label", JsValue::string("Two")}})},
        {"nothing held", toJs(Item{}), JsValue::object({{"id", JsValue::string("")}, {"label", JsValue::undefined()}})},
        {"a list", toJs(Settings{.name = "s", .tags = Nullable<std::vector<std::string>>({"red"})}),
         JsValue::object({{"name", JsValue::string("s")},
                          {"note", JsValue::undefined()},
                          {"loud", JsValue::undefined()},
                          {"tags", jsStrings({"red"})}})},
        {"a record or null: the record", toJs(Nullable<Item>(item)), itemValue},
        {"a record or null: null", toJs(Nullable<Item>(nullptr)), JsValue::null()},
    });

    // A record from JavaScript reads back as the same native record.
    const Result result{ResultKind::found, Nullable<Item>(item)};
    // The round trip compares with the record's own equality, so found with a null-labelled item
    // must survive toJs and then fromJs.
    EXPECT_EQ(fromJs<Result>(toJs(result), "result"), result);
}

TEST(EnumerationConversion, CrossesAsItsStringsAndRefusesOthers) {
    using namespace std::string_literals;
    // Each enumerator crosses as its own spelling, case included.
    harness::expectEnumerationStrings<ResultKind>({
        {ResultKind::found, "found"},
        {ResultKind::notFound, "notFound"},
        {ResultKind::cancelled, "cancelled"},
    });

    // The two strings fail in the enumeration's own message, which quotes the text; the number
    // fails earlier as the wrong kind and is named by its field path.
    const std::pair<JsValue, std::string> refused[] = {
        // Compared byte for byte.
        {JsValue::string("Found"), "Cannot convert \"Found\" to enum ResultKind - invalid value!"},
        // A text may hold NUL characters; the message keeps what follows them.
        {JsValue::string("fou\0nd"s), "Cannot convert \"fou\0nd\" to enum ResultKind - invalid value!"s},
        {JsValue::number(0), "kind must be a string, got number"},
    };
    for (const auto& [value, message] : refused) EXPECT_EQ(refusalOf<ResultKind>(value, "kind"), message);
    // A value outside the three declared enumerators has no string, and sending it throws instead
    // of producing a text.
    EXPECT_THROW(toJs(static_cast<ResultKind>(7)), std::logic_error);
}
