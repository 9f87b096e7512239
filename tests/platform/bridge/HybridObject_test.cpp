/*
 * Tests the bridge that exposes native hybrid objects to JavaScript: the registry that makes a new
 * object for each create request by name, the shape checks that refuse arguments before a method
 * runs, how failures cross as synchronous throws and as promise rejections, the conversion of
 * promise results, and object lifetime while a task waits. SampleObject records in reached what
 * arrived at it, and its fetch and lookUp wait until the test resumes them through results and
 * items, so each promise settles when the test says. The JavaScript calls go through the harness
 * helpers.
 */
#include "platform/bridge/HybridObjectRegistry.h"
#include "platform/diagnostics/Report.h"
#include "tests/harness/BridgeCalls.h"
#include "tests/platform/bridge/SampleObject.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using platform::bridge::HybridObject;
using platform::bridge::HybridObjectRegistry;
using platform::bridge::JsPromise;
using platform::bridge::Nullable;
using platform::bridge::PromiseState;
using platform::diagnostics::ReportCapture;
using platform::host::JsValue;
using namespace bridge_test;
using namespace harness;

namespace {

// A settings object with only its name field, enough for configure to accept it.
JsValue settings(const char* name) { return JsValue::object({{"name", text(name)}}); }

// Each test starts from a fresh, unconfigured Sample object and its native side; configured()
// makes a second, configured one for calls that must pass fetch's guard.
class SampleBridge : public ::testing::Test {
protected:
    // Null when the native object is not a SampleObject; used to resume waits and read what
    // reached an object made later.
    std::shared_ptr<SampleObject> nativeOf(const JsValue& object) {
        return std::dynamic_pointer_cast<SampleObject>(object.asNativeObject());
    }
    JsValue configured() {
        JsValue object = create(kSampleObjectName);
        call(object, "configure", {settings("sample")});
        return object;
    }
    JsValue object = create(kSampleObjectName);
    std::shared_ptr<SampleObject> native = nativeOf(object);
};

// An item with an explicitly null label, for current() and for a found result.
const Item kItem{"i1", Nullable<std::string>(nullptr)};

} // namespace

TEST(HybridObjectRegistry, MakesANewObjectForEachRequestAndNamesAMissingOne) {
    const JsValue first = create(kSampleObjectName);
    const JsValue second = create(kSampleObjectName);
    ASSERT_TRUE(first.asNativeObject() && second.asNativeObject());
    EXPECT_NE(first.asNativeObject(), second.asNativeObject());
    EXPECT_EQ(first.asNativeObject()->interfaceName(), "Sample");

    // Objects share nothing: configuring one leaves the other unconfigured.
    call(first, "configure", {settings("sample")});
    EXPECT_EQ(errorFrom(second, "fetch"), "Sample.fetch(...): notConfigured");

    // create must throw here; reaching the next line means it answered an object for an unknown
    // name.
    try {
        create("TestSamplee");
        ADD_FAILURE() << "created an object that nobody registered";
    } catch (const platform::host::JsError& error) {
        EXPECT_EQ(error.message(), "no native object registered as 'TestSamplee'");
    }
}

TEST(HybridObjectRegistry, ASecondRegistrationUnderOneNameIsReportedAndTheFirstStays) {
    static int run = 0; // registrations last for the process: a fresh name for each repetition
    const std::string name = "Twice" + std::to_string(++run);
    // Captures the diagnostics report so its text can be checked after the second registration
    // stops with FatalStop.
    ReportCapture capture;
    EXPECT_TRUE(
        HybridObjectRegistry::registerConstructor(name, [] { return std::make_shared<HybridObject>("First"); }));
    EXPECT_THROW(
        HybridObjectRegistry::registerConstructor(name, [] { return std::make_shared<HybridObject>("Second"); }),
        platform::diagnostics::FatalStop);
    EXPECT_TRUE(capture.contains("a native object is already registered as '" + name + "'"));
    // The first constructor stays registered, so create still makes a First object.
    EXPECT_EQ(HybridObjectRegistry::create(name)->interfaceName(), "First");
}

// The list must match exactly, so adding or reordering a method of the sample changes this
// expectation.
TEST_F(SampleBridge, RegistersItsMethodsInTheirDeclaredOrder) {
    EXPECT_EQ(native->methodNames(),
              (std::vector<std::string>{"configure", "ping", "fetch", "lookUp", "drop", "current"}));
}

// Every refusal carries the prefix Sample.<method>(...) and then the path of the bad argument, a
// count mismatch, or no such method; fetch with an extra argument is refused for the count before
// its notConfigured guard can run.
TEST_F(SampleBridge, ArgumentsOfTheWrongShapeAreRefusedBeforeTheObjectIsReached) {
    struct Case {
        const char* method;
        std::vector<JsValue> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {"configure", {}, "Sample.configure(...): settings must be an object, got undefined"},
        {"configure",
         {JsValue::object({{"name", JsValue::null()}})},
         "Sample.configure(...): settings.name must be a string, got null"},
        {"configure",
         {JsValue::object({{"name", text("s")}, {"tags", JsValue::array({JsValue::number(1)})}})},
         "Sample.configure(...): settings.tags[0] must be a string, got number"},
        {"configure", {settings("s"), JsValue::boolean(true)}, "Sample.configure(...): expected 1 argument, got 2"},
        {"ping", {JsValue::null()}, "Sample.ping(...): loud must be a boolean or undefined, got null"},
        {"lookUp", {text("i1")}, "Sample.lookUp(...): ids must be an array, got string"},
        {"drop", {}, "Sample.drop(...): id must be a string, got undefined"},
        {"drop", {JsValue::number(3)}, "Sample.drop(...): id must be a string, got number"},
        {"fetch", {JsValue::undefined()}, "Sample.fetch(...): expected 0 arguments, got 1"},
        {"fetchAll", {}, "Sample.fetchAll(...): no such method"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorFrom(object, c.method, c.arguments), c.expected) << c.method;
    // gtest evaluates the streamed message only when the check fails, so front() is read only when
    // reached is not empty.
    EXPECT_TRUE(native->reached.empty()) << "reached: " << native->reached.front();

    // A plain JavaScript object has no native side, so the call is refused and the receiver's kind
    // is named.
    EXPECT_EQ(errorFrom(JsValue::object({}), "configure"), "cannot call configure(...) on object: not a native object");
}

// configure fails synchronously, so its throw carries the Sample.configure(...) prefix; fetch
// fails through its promise, whose rejection holds the bare message. Each row feeds the same
// failure to both.
TEST_F(SampleBridge, ASynchronousThrowCarriesThePrefixAndARejectionTheMessageAlone) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::exception_ptr failure;
        std::string thrown;
        std::string rejected;
    };
    const Case cases[] = {
        {"a platform error: its description, not its localized text",
         std::make_exception_ptr(SampleError("unreadable(\"The label doesn\\'t match.\")")),
         "Sample.configure(...): unreadable(\"The label doesn\\'t match.\")",
         "unreadable(\"The label doesn\\'t match.\")"},
        {"another exception: its what()", std::make_exception_ptr(std::runtime_error("plain failure")),
         "Sample.configure(...): plain failure", "plain failure"},
        {"a JavaScript error: its whole message, past a NUL character",
         std::make_exception_ptr(platform::host::JsError("before\0after"s)), "Sample.configure(...): before\0after"s,
         "before\0after"s},
        {"not an exception at all", std::make_exception_ptr(42), "Sample.configure(...): unknown error",
         "unknown error"},
    };
    // fetch on object would stop at the notConfigured guard, so a configured object takes the
    // promise half, while configure on object still reaches configureFailure.
    const JsValue ready = configured();
    for (const Case& c : cases) {
        native->configureFailure = c.failure;
        EXPECT_EQ(errorFrom(object, "configure", {settings("s")}), c.thrown) << c.name;

        const JsValue pending = call(ready, "fetch");
        // Resuming the wait with a failure makes the promise reject instead of resolve.
        nativeOf(ready)->results.next().resume(c.failure);
        const auto promise = settled(pending);
        EXPECT_EQ(promise->rejectionMessage(), c.rejected) << c.name;
        // A rejected promise holds no value.
        EXPECT_FALSE(promise->value()) << c.name;
    }

    // The guard throws at the call: no promise is made.
    EXPECT_EQ(errorFrom(object, "fetch"), "Sample.fetch(...): notConfigured");
}

// Each promise settles only after the test resumes its matching wait.
TEST_F(SampleBridge, PromiseResultsReachJavaScriptConverted) {
    const JsValue ready = configured();
    const auto fresh = nativeOf(ready);

    const JsValue result = call(ready, "fetch");
    fresh->results.next().resume(Result{ResultKind::cancelled, std::nullopt});
    const JsValue resultValue = *settled(result)->value();
    ASSERT_TRUE(resultValue.asObject());
    // The key exists though its value is undefined, since a record sent to JavaScript sets every
    // field.
    EXPECT_TRUE(resultValue.asObject()->has("item"));
    EXPECT_TRUE(resultValue.deepEquals(JsValue::object({{"kind", text("cancelled")}, {"item", JsValue::undefined()}})));

    const JsValue item = call(ready, "lookUp", {JsValue::array({text("i1")})});
    // The label given as std::nullopt reaches JavaScript as undefined.
    fresh->items.next().resume(Item{"i1", std::nullopt});
    EXPECT_TRUE(
        settled(item)->value()->deepEquals(JsValue::object({{"id", text("i1")}, {"label", JsValue::undefined()}})));

    const JsValue dropped = call(ready, "drop", {text("i1")});
    EXPECT_TRUE(settled(dropped)->value()->isUndefined());

    // reached lists the calls in order with their arguments, so each call reached the native
    // object once.
    EXPECT_EQ(fresh->reached, (std::vector<std::string>{"configure", "fetch", "lookUp i1", "drop i1"}));
}

// Both an absent argument and undefined reach the object as "ping absent"; every call resolves
// with undefined.
TEST_F(SampleBridge, PromisesOfNothingResolveWithUndefinedAndPingIgnoresItsArgument) {
    struct Case {
        const char* name;
        const char* method;
        std::vector<JsValue> arguments;
        std::string reached;
    };
    const Case cases[] = {
        {"ping(true)", "ping", {JsValue::boolean(true)}, "ping true"},
        {"ping(false)", "ping", {JsValue::boolean(false)}, "ping false"},
        {"ping()", "ping", {}, "ping absent"},
        {"ping(undefined)", "ping", {JsValue::undefined()}, "ping absent"},
        {"drop(id)", "drop", {text("i1")}, "drop i1"},
    };
    for (const Case& c : cases) {
        const auto promise = settled(call(object, c.method, c.arguments));
        EXPECT_EQ(promise->state(), PromiseState::Resolved) << c.name;
        EXPECT_TRUE(promise->value() && promise->value()->isUndefined()) << c.name;
        EXPECT_EQ(native->reached.back(), c.reached) << c.name;
    }
    // An empty id passes the shape check as a string, so this failure comes from the object itself
    // and shows as a rejection, not a throw.
    EXPECT_EQ(settled(call(object, "drop", {text("")}))->rejectionMessage(), "notFound(\"no id\")");
}

// current answers at once: null until currentItem is set, then an object whose label is null, not
// undefined, because kItem holds a Nullable of nullptr.
TEST_F(SampleBridge, ARecordOrNullAnswersAnObjectOrNull) {
    EXPECT_TRUE(call(object, "current").isNull());
    native->currentItem = kItem;
    const JsValue item = call(object, "current");
    ASSERT_TRUE(item.asObject());
    EXPECT_TRUE(item.asObject()->get("id")->strictlyEquals(text("i1")));
    EXPECT_TRUE(item.asObject()->get("label")->isNull());
}

TEST_F(SampleBridge, CallsInFlightSettleIndependently) {
    const JsValue ready = configured();
    const auto first = JsPromise::from(call(ready, "fetch"));
    const auto second = JsPromise::from(call(ready, "fetch"));
    // The two tasks reach their waits in either order: release one, see one promise settle.
    nativeOf(ready)->results.next().resume(Result{ResultKind::notFound, std::nullopt});
    // Only one wait was resumed, so exactly one promise can settle, and which one depends on the
    // tasks' order.
    harness::pumpUntil([&] { return first->isSettled() || second->isSettled(); }, "one promise to settle");
    const auto done = first->isSettled() ? first : second;
    const auto waiting = first->isSettled() ? second : first;
    EXPECT_TRUE(done->value()->asObject()->get("kind")->strictlyEquals(text("notFound")));
    // Draining the main run loop lets any stray settlement happen before checking that the other
    // promise still waits.
    harness::drainMainRunLoop();
    EXPECT_FALSE(waiting->isSettled());

    // The second resume goes to the wait that is left.
    nativeOf(ready)->results.next().resume(Result{ResultKind::found, Nullable<Item>(kItem)});
    // settled takes a JsValue, so the waiting promise is wrapped back into one.
    EXPECT_TRUE(
        settled(JsValue::nativeObject(waiting))->value()->asObject()->get("kind")->strictlyEquals(text("found")));
}

// Dropping JavaScript's reference must not free the object while its lookUp task waits; once
// resumed, the promise resolves and the object goes with the task.
TEST(SampleBridgeLifetime, ATaskKeepsItsObjectAndSettlesItsPromiseAfterJavaScriptLetGo) {
    JsValue object = create(kSampleObjectName);
    call(object, "configure", {settings("")}); // present, though empty
    const JsValue promise = call(object, "lookUp", {JsValue::array({})});
    // The weak pointer watches the object without keeping it alive.
    std::weak_ptr<platform::host::JsNativeObject> watch = object.asNativeObject();

    // Replacing the value drops JavaScript's own reference to the object.
    object = JsValue();
    harness::settleJavaScriptThread(); // nothing of the calls' own copies is left there
    ASSERT_FALSE(watch.expired()) << "the task does not hold its object";

    // lock() succeeds because the task still holds the object; the wait is moved out of the queue
    // and resumed.
    auto waiting = std::dynamic_pointer_cast<SampleObject>(watch.lock())->items.next();
    std::move(waiting).resume(Item{"i1", std::nullopt});
    EXPECT_EQ(settled(promise)->state(), PromiseState::Resolved);
    // The object may be freed only after the promise settles, so the loop is pumped until the weak
    // pointer expires.
    harness::pumpUntil([&] { return watch.expired(); }, "the object to go with its task");
}

// The test body runs on the test thread, adopted as main rather than the JavaScript thread, so
// both entry points report the misuse and stop with FatalStop.
TEST(JavaScriptEntryPoints, ACallOffTheJavaScriptThreadIsReportedAndRefused) {
    ReportCapture capture;
    EXPECT_THROW(platform::bridge::createHybridObject(kSampleObjectName), platform::diagnostics::FatalStop);
    // Even an empty receiver gets the thread report, so the thread is checked before the receiver
    // is.
    EXPECT_THROW(platform::bridge::callMethod(JsValue(), "fetch", {}), platform::diagnostics::FatalStop);
    EXPECT_TRUE(capture.contains("createHybridObject() called off the JavaScript thread"));
    EXPECT_TRUE(capture.contains("callMethod() called off the JavaScript thread"));
}
