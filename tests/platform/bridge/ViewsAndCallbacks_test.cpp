// What the bridge adds for native views: properties read and written by name, callbacks that
// cross in both directions, and props that count as changed only when their JavaScript value
// differs (===) from the last one taken.

#include "platform/bridge/CachedProp.h"
#include "platform/bridge/HybridProperty.h"
#include "platform/host/JavaScriptThread.h"
#include "tests/harness/BridgeCalls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

using platform::bridge::CachedProp;
using platform::bridge::fromJs;
using platform::bridge::HybridObject;
using platform::bridge::PropForm;
using platform::bridge::toJs;
using platform::host::JavaScriptThread;
using platform::host::JsError;
using platform::host::JsObject;
using platform::host::JsValue;
using namespace harness;

namespace {

/// An object with one text property, "label".
class Labelled : public HybridObject {
public:
    // The name given to HybridObject leads the error messages, as in "Labelled.label".
    Labelled() : HybridObject("Labelled") {}
    std::string getLabel() { return label; }
    void setLabel(std::string value) { label = std::move(value); }
    std::string label = "first";

protected:
    // Calls the base first so its registrations stay; the last argument is the name used in
    // conversion errors, the second "label" in the message below.
    void loadHybridMethods() override {
        HybridObject::loadHybridMethods();
        registerHybridProperty(
            "label", platform::bridge::hybridProperty(*this, &Labelled::getLabel, &Labelled::setLabel, "label"));
    }
};

// Answers the message of a thrown JsError, or "(no error)" when attempt returns; other exceptions
// pass through.
std::string errorMessage(const std::function<void()>& attempt) {
    try {
        attempt();
    } catch (const JsError& error) {
        return error.message();
    }
    return "(no error)";
}

} // namespace

TEST(HybridProperties, AreReadAndWrittenByNameOnTheJavaScriptThread) {
    const auto native = std::make_shared<Labelled>();
    const JsValue object = JsValue::nativeObject(native);
    // Property access is done on the JavaScript thread; the label check after this block relies on
    // the block having finished.
    harness::onJavaScriptThread([&] {
        EXPECT_TRUE(platform::bridge::getProperty(object, "label").strictlyEquals(text("first")));
        platform::bridge::setProperty(object, "label", text("second"));
        // A number is refused with the object, property and expected type named; the label stays
        // "second", as the check below shows.
        EXPECT_EQ(errorMessage([&] { platform::bridge::setProperty(object, "label", JsValue::number(3)); }),
                  "Labelled.label: label must be a string, got number");
        EXPECT_EQ(errorMessage([&] { platform::bridge::getProperty(object, "colour"); }),
                  "Labelled.colour: no such property");
        EXPECT_EQ(errorMessage([&] { platform::bridge::getProperty(text("x"), "label"); }),
                  "cannot read label on string: not a native object");
    });
    EXPECT_EQ(native->label, "second");
}

TEST(CallbackConversion, CallsTheJavaScriptFunctionOnItsThreadWithoutWaitingForIt) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> onJavaScriptThread = false;
    std::atomic<int> calls = 0;
    // Blocks until release is set, so the native call can return only if it queues the JavaScript
    // call instead of waiting for it.
    const JsValue function = JsValue::function([&, released](const std::vector<JsValue>& arguments) {
        released.wait(); // held until the native caller has returned
        onJavaScriptThread = JavaScriptThread::shared().isCurrent();
        // Counts only a single argument strictly equal to "pressed", so a changed or extra
        // argument shows as no call.
        if (arguments.size() == 1 && arguments[0].strictlyEquals(text("pressed"))) ++calls;
        return JsValue::undefined();
    });
    // "onPress" is the name used in conversion errors, as in the null case below.
    const auto native = fromJs<std::function<void(std::string)>>(function, "onPress");
    native("pressed"); // returns although the JavaScript function cannot finish yet
    release.set_value();
    // Lets the queued call run before its effects are checked.
    harness::settleJavaScriptThread();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onJavaScriptThread);

    EXPECT_EQ(errorMessage([] { fromJs<std::function<void()>>(JsValue::null(), "onPress"); }),
              "onPress must be a function, got null");
}

TEST(CallbackConversion, GivesANativeFunctionToJavaScriptAsAFunctionThatCallsIt) {
    std::vector<std::string> received;
    // The native function becomes a JavaScript function; calling it runs the native code before
    // returning, so received holds "a" at once.
    const JsValue function =
        toJs(std::function<void(std::string)>([&](std::string value) { received.push_back(value); }));
    ASSERT_TRUE(function.asFunction());
    (*function.asFunction())({text("a")});
    EXPECT_EQ(received, std::vector<std::string>{"a"});
}

TEST(NativeObjectConversion, CrossesAsTheObjectItself) {
    const auto native = std::make_shared<Labelled>();
    // The JavaScript value holds the same shared pointer, and converting back answers it
    // unchanged.
    const JsValue value = toJs(native);
    EXPECT_EQ(value.asNativeObject(), native);
    EXPECT_EQ(fromJs<std::shared_ptr<Labelled>>(value, "object"), native);
    EXPECT_EQ(errorMessage([] { fromJs<std::shared_ptr<Labelled>>(text("x"), "object"); }),
              "object must be a native object, got string");
}

TEST(CachedProps, AreChangedWhenGivenWithAValueNotStrictlyEqualToTheLastOne) {
    using Prop = CachedProp<std::optional<std::string>>;
    const JsValue array = JsValue::array({});
    struct Case {
        const char* name;
        std::vector<JsObject> updates;
        bool dirty;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"first mount, given", {{{"p", text("a")}}}, true, "a"},
        {"first mount, given as undefined", {{{"p", JsValue::undefined()}}}, true, std::nullopt},
        {"first mount, not given", {{}}, false, std::nullopt},
        {"the same text again", {{{"p", text("a")}}, {{"p", text("a")}}}, false, "a"},
        {"another text", {{{"p", text("a")}}, {{"p", text("b")}}}, true, "b"},
        {"left out keeps the value", {{{"p", text("a")}}, {}}, false, "a"},
        {"undefined after a text", {{{"p", text("a")}}, {{"p", JsValue::undefined()}}}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Prop> previous;
        // Each update is taken against the previous result, the first against none, as on first
        // mount; {{}} is one update with no keys, so previous is always set below.
        for (const JsObject& update : c.updates)
            previous = Prop::fromProps(update, "p", previous ? &*previous : nullptr, PropForm::Plain);
        // For example, in "left out keeps the value" the second update lacks p, so the value stays
        // "a" and is not dirty; undefined after "a" is dirty with no value.
        EXPECT_EQ(previous->isDirty, c.dirty) << c.name;
        EXPECT_EQ(previous->value, c.value) << c.name;
    }
}

TEST(CachedProps, TakeFunctionsWrappedInAnObjectAndCompareTheWrapper) {
    using Prop = CachedProp<std::function<void()>>;
    const JsValue function = JsValue::function([](const std::vector<JsValue>&) { return JsValue::undefined(); });
    const JsValue wrapper = JsValue::object({{"f", function}});

    // The prop must be an object whose field f holds the function; the first time, it is dirty and
    // carries the function.
    const Prop first = Prop::fromProps({{"onPress", wrapper}}, "onPress", nullptr, PropForm::WrappedFunction);
    EXPECT_TRUE(first.isDirty && first.value);
    // The very same wrapper object is strictly equal, so it is not dirty.
    EXPECT_FALSE(Prop::fromProps({{"onPress", wrapper}}, "onPress", &first, PropForm::WrappedFunction).isDirty);
    // A new wrapper around the same function is a new value.
    EXPECT_TRUE(
        Prop::fromProps({{"onPress", JsValue::object({{"f", function}})}}, "onPress", &first, PropForm::WrappedFunction)
            .isDirty);

    // A bare function is refused in this form, with the wrapper shape in the message.
    EXPECT_EQ(errorMessage([&] {
                  Prop::fromProps({{"onPress", function}}, "onPress", nullptr, PropForm::WrappedFunction);
              }),
              "onPress must be an object whose field \"f\" holds a function, got function");
    // A wrapper whose f is not a function is refused under the path onPress.f.
    EXPECT_EQ(errorMessage([&] {
                  Prop::fromProps({{"onPress", JsValue::object({{"f", text("x")}})}}, "onPress", nullptr,
                                  PropForm::WrappedFunction);
              }),
              "onPress.f must be a function, got string");
}
