/*
 * Checks JsValue kinds and comparisons. Undefined and null stay distinct, and each typed accessor
 * returns nothing for other kinds. Objects keep keys in insertion order, with set replacing a
 * value where it stands. Strict equality compares objects by identity, while deep equality
 * compares their contents.
 */
#include "platform/host/JsValue.h"

#include <gtest/gtest.h>

using platform::host::JsObject;
using platform::host::JsValue;

TEST(JsValue, KeepsUndefinedAndNullApart) {
    EXPECT_TRUE(JsValue().isUndefined());
    EXPECT_FALSE(JsValue::null().isUndefined());
    EXPECT_TRUE(JsValue::null().isNullish());
    EXPECT_FALSE(JsValue::undefined().strictlyEquals(JsValue::null()));
}

TEST(JsValue, AccessorsAnswerOnlyForTheirOwnKind) {
    EXPECT_EQ(JsValue::string("x").asString(), "x");
    EXPECT_EQ(JsValue::string("x").asBoolean(), std::nullopt);
    EXPECT_EQ(JsValue::number(3).asString(), std::nullopt);
    EXPECT_EQ(JsValue::boolean(false).asBoolean(), false);
    EXPECT_EQ(JsValue::null().asObject(), nullptr);
}

TEST(JsValue, ObjectKeepsInsertionOrderAndReplacesInPlace) {
    JsObject object{{"b", JsValue::number(1)}, {"a", JsValue::number(2)}};
    object.set("b", JsValue::number(3));
    object.set("c", JsValue::null());
    // 'b' stays first even though it was set again after 'a' was added, and 'c' goes last, so
    // describe follows first insertion rather than latest change.
    EXPECT_EQ(JsValue::object(object).describe(), R"({"b":3,"a":2,"c":null})");
    EXPECT_EQ(object.get("missing"), nullptr);
}

TEST(JsValue, StrictEqualityComparesObjectsByIdentityAndDeepEqualityByContent) {
    const JsValue first = JsValue::object({{"name", JsValue::string("find")}});
    const JsValue second = JsValue::object({{"name", JsValue::string("find")}});
    EXPECT_FALSE(first.strictlyEquals(second));
    EXPECT_TRUE(first.strictlyEquals(first));
    EXPECT_TRUE(first.deepEquals(second));
    EXPECT_FALSE(first.deepEquals(JsValue::object({{"name", JsValue::string("Find")}})));
}
