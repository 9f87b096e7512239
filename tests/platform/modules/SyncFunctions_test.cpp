/*
 * Runs the Calculator test module's synchronous functions through a JsModule taken from an
 * AppContext, and checks each call's converted result or the exact JavaScript error text it
 * throws. A table of CallCase rows drives one loop, and calculatorCalls(), the counter every
 * Calculator function bumps on entry, shows whether a call got past argument checking into the
 * function body. Separate tests cover an unknown module name, a module handle kept after the test
 * drops its context, and a call reported as made off the JavaScript thread, which stops fatally
 * without reaching any function.
 */
#include "platform/diagnostics/Report.h"
#include "platform/host/JsError.h"
#include "tests/platform/modules/TestModules.h"

#include <optional>
#include <string>
#include <vector>

using namespace modules_test;
using namespace platform::modules;
using harness::jsErrorFrom;
using platform::host::JsError;
using platform::host::JsValue;

namespace {

// One scripted call: a set result means the call must succeed with a deep-equal value, while an
// empty result means error holds the exact text the call must throw. reachesFunction is false for
// every argument refusal and for the unknown function, and true for rows whose body throws,
// because those bodies count themselves before throwing.
struct CallCase {
    std::string name;
    std::string function;
    std::vector<JsValue> arguments;
    std::optional<JsValue> result; // none when the call must throw
    // Read only when result is empty; success rows instead require the thrown text to be empty.
    std::string error;
    bool reachesFunction;
};

JsValue text(std::string value) { return JsValue::string(std::move(value)); }
JsValue number(double value) { return JsValue::number(value); }

// Worked rows for scale: {3} gives 6 because the missing factor becomes an empty optional and
// value_or(2) yields 3 * 2, and {3, 4} gives 12. Null and undefined in the optional slot also give
// 6, so both count as left out. Errors number arguments from 1 and state ranges as "1 to 2".
std::vector<CallCase> callCases() {
    return {
        {"text argument and text result", "greet", {text("Ada")}, text("hello Ada"), "", true},
        {"absent result reaches JavaScript as null", "greet", {text("")}, JsValue::null(), "", true},
        {"number for a text",
         "greet",
         {number(3)},
         std::nullopt,
         "Calculator.greet: argument 1 must be a string, got number",
         false},
        {"null for a required text",
         "greet",
         {JsValue::null()},
         std::nullopt,
         "Calculator.greet: argument 1 must be a string, got null",
         false},
        {"undefined for a required text",
         "greet",
         {JsValue()},
         std::nullopt,
         "Calculator.greet: argument 1 must be a string, got undefined",
         false},
        {"required argument left out",
         "greet",
         {},
         std::nullopt,
         "Calculator.greet: expected 1 argument, got 0",
         false},
        {"one argument too many",
         "greet",
         {text("Ada"), text("Lovelace")},
         std::nullopt,
         "Calculator.greet: expected 1 argument, got 2",
         false},
        {"trailing optional left out", "scale", {number(3)}, number(6), "", true},
        {"trailing optional as null", "scale", {number(3), JsValue::null()}, number(6), "", true},
        {"trailing optional as undefined", "scale", {number(3), JsValue()}, number(6), "", true},
        {"trailing optional given", "scale", {number(3), number(4)}, number(12), "", true},
        {"text for a number",
         "scale",
         {text("3")},
         std::nullopt,
         "Calculator.scale: argument 1 must be a number, got string",
         false},
        {"text for an optional number",
         "scale",
         {number(3), text("x")},
         std::nullopt,
         "Calculator.scale: argument 2 must be a number, got string",
         false},
        {"too many for a range",
         "scale",
         {number(1), number(2), number(3)},
         std::nullopt,
         "Calculator.scale: expected 1 to 2 arguments, got 3",
         false},
        {"boolean argument and result", "negate", {JsValue::boolean(true)}, JsValue::boolean(false), "", true},
        {"number for a boolean",
         "negate",
         {number(1)},
         std::nullopt,
         "Calculator.negate: argument 1 must be a boolean, got number",
         false},
        {"any value passes as it is", "describe", {JsValue::object({{"a", number(1)}})}, text("{\"a\":1}"), "", true},
        {"any value may be left out", "describe", {}, text("undefined"), "", true},
        {"no arguments and no result", "touch", {}, JsValue(), "", true},
        {"argument for a function without any",
         "touch",
         {number(1)},
         std::nullopt,
         "Calculator.touch: expected 0 arguments, got 1",
         false},
        {"platform error thrown by the function",
         "failNative",
         {},
         std::nullopt,
         "Calculator.failNative: notConfigured",
         true},
        {"other exception thrown by the function",
         "failStandard",
         {},
         std::nullopt,
         "Calculator.failStandard: out of range",
         true},
        {"unknown function",
         "divide",
         {number(1)},
         std::nullopt,
         "native module 'Calculator' has no function 'divide'",
         false},
    };
}

TEST(SyncFunctions, ConvertArgumentsAndResultsAndRefuseWrongOnesBeforeTheFunctionRuns) {
    const auto context = AppContext::make(testModules());
    const JsModule calculator = context->jsModule("Calculator");
    for (const CallCase& call : callCases()) {
        const int callsBefore = calculatorCalls();
        JsValue result;
        // jsErrorFrom returns "" when the call throws nothing, which is why both branches below
        // compare against its text.
        const std::string thrown = jsErrorFrom([&] { result = calculator->callSync(call.function, call.arguments); });
        if (call.result) {
            EXPECT_EQ(thrown, "") << call.name;
            // deepEquals compares the JavaScript values structurally, and describe() makes any
            // mismatch readable in the failure message.
            EXPECT_TRUE(result.deepEquals(*call.result)) << call.name << ": got " << result.describe();
        } else {
            EXPECT_EQ(thrown, call.error) << call.name;
        }
        // Only the difference is compared, because calculatorCalls() is a process-wide static that
        // keeps counting across rows and across tests.
        EXPECT_EQ(calculatorCalls() - callsBefore, call.reachesFunction ? 1 : 0) << call.name;
    }
}

// The name is refused when the module is looked up, before any call, and the JsError text quotes
// the unknown name.
TEST(SyncFunctions, UnknownModuleIsRefusedByName) {
    const auto context = AppContext::make(testModules());
    try {
        (void)context->jsModule("Abacus");
        // Reached only if jsModule returned without throwing.
        FAIL() << "expected a JsError";
    } catch (const JsError& error) {
        EXPECT_EQ(error.message(), "no native module named 'Abacus'");
    }
}

TEST(SyncFunctions, CallsAfterTheApplicationContextHasGoneAreRefused) {
    auto context = AppContext::make(testModules());
    const JsModule calculator = context->jsModule("Calculator");
    // The test lets go of its context while still holding the module handle. Later calls through
    // that handle must fail with a JsError rather than reach the module.
    context.reset();
    EXPECT_EQ(jsErrorFrom([&] { calculator.callSync("touch", {}); }),
              "native module 'Calculator' is no longer available");
}

TEST(SyncFunctions, ACallOffTheJavaScriptThreadIsReported) {
    const auto context = AppContext::make(testModules());
    platform::diagnostics::ReportCapture capture;
    const int callsBefore = calculatorCalls();
    // Unlike the table loop, this call must stop fatally. The captured report names both the
    // module and the function, and the unchanged counter below shows touch never ran.
    EXPECT_THROW(context->jsModule("Calculator").callSync("touch", {}), platform::diagnostics::FatalStop);
    EXPECT_TRUE(capture.contains("Calculator.touch() called off the JavaScript thread"));
    EXPECT_EQ(calculatorCalls(), callsBefore);
}

} // namespace
