/*
 * Provides the module classes that the module tests register through testModules(). Everything the
 * tests observe lives in function-local statics: the hook log, the one-shot start-failure flag and
 * the call counter. Every test in the process therefore shares them, and tests compare values
 * taken before and after rather than absolute values. The Recorder's hooks record whether they ran
 * on ModuleQueue::shared(). Each Calculator function increments the counter as its first step, so
 * a rise shows that argument conversion succeeded and the body was entered.
 */
#pragma once

// Small modules for the framework's tests: "Recorder" declares two events and logs its observing
// hooks; "Calculator" declares synchronous functions of every argument and result kind and counts
// how often any of them is reached.

#include "platform/foundation/Error.h"
#include "platform/modules/AppContext.h"
#include "platform/modules/Module.h"
#include "tests/harness/ModuleTesting.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace modules_test {

// Shared by both observing hooks. Each entry pairs the hook's name with whether
// ModuleQueue::shared() was the current queue when it ran.
inline harness::Log& hookLog() {
    static harness::Log log;
    return log;
}

/// When set, the start hook throws (once).
inline std::atomic<bool>& startHookThrows() {
    // Atomic, so a test can set the flag and the hook can clear it without a lock, even if they
    // run on different threads.
    static std::atomic<bool> throws{false};
    return throws;
}

class RecorderModule : public platform::modules::Module {
public:
    using Module::Module;

    platform::modules::ModuleDefinition definition() override {
        return {
            .name = "Recorder",
            .events = {"onPing", "onPong"},
            .onStartObserving =
                [] {
                    // exchange(false) reads and clears the flag in one step, so one set makes only
                    // the next start hook throw. Because the throw comes before record, a failed
                    // start leaves no "start" entry in the log.
                    if (startHookThrows().exchange(false)) throw std::runtime_error("no observing today");
                    hookLog().record("start", platform::modules::ModuleQueue::shared().isCurrent());
                },
            .onStopObserving = [] { hookLog().record("stop", platform::modules::ModuleQueue::shared().isCurrent()); }};
    }

    // Public wrapper so tests can emit onPing or onPong through the base class's sendEvent.
    void send(std::string_view eventName, platform::host::JsObject body) { sendEvent(eventName, std::move(body)); }
};

// Raised by every Calculator function, including the two that then throw.
inline std::atomic<int>& calculatorCalls() {
    static std::atomic<int> calls{0};
    return calls;
}

// The sync-function tests expect "Calculator.failNative: notConfigured", so the text reaching
// JavaScript comes from description(), not localizedDescription().
struct NotConfigured : platform::foundation::Error {
    std::string description() const override { return "notConfigured"; }
    std::string localizedDescription() const override { return "Not configured."; }
};

class CalculatorModule : public platform::modules::Module {
public:
    using Module::Module;

    platform::modules::ModuleDefinition definition() override {
        return {.name = "Calculator",
                .functions = {
                    platform::modules::Function("greet",
                                                [](const std::string& name) -> std::optional<std::string> {
                                                    ++calculatorCalls();
                                                    // An empty name gives no value, which the tests
                                                    // expect to reach JavaScript as null.
                                                    if (name.empty()) return std::nullopt;
                                                    return "hello " + name;
                                                }),
                    platform::modules::Function("scale",
                                                [](double value, std::optional<double> factor) {
                                                    ++calculatorCalls();
                                                    // With no factor, the value is doubled: scale(3) is
                                                    // 6 and scale(3, 4) is 12.
                                                    return value * factor.value_or(2);
                                                }),
                    platform::modules::Function("negate",
                                                [](bool value) {
                                                    ++calculatorCalls();
                                                    return !value;
                                                }),
                    platform::modules::Function("describe",
                                                [](platform::host::JsValue value) {
                                                    ++calculatorCalls();
                                                    // Takes any JavaScript value, even a missing one.
                                                    // The tests expect {"a":1} for an object and
                                                    // "undefined" when the argument is left out.
                                                    return value.describe();
                                                }),
                    platform::modules::Function("touch", [] { ++calculatorCalls(); }),
                    platform::modules::Function("failNative",
                                                []() -> bool {
                                                    ++calculatorCalls();
                                                    // The bool result type only gives the lambda a
                                                    // declared result. The counter rises before the
                                                    // throw, so the call counts as having reached the
                                                    // function.
                                                    throw NotConfigured();
                                                }),
                    platform::modules::Function("failStandard",
                                                []() -> bool {
                                                    ++calculatorCalls();
                                                    throw std::runtime_error("out of range");
                                                }),
                }};
    }
};

// Each class is paired with the name string passed to moduleClass. Modules are looked up by their
// definition names, such as "Calculator".
inline platform::modules::ModuleList testModules() {
    return {platform::modules::moduleClass<RecorderModule>("RecorderModule"),
            platform::modules::moduleClass<CalculatorModule>("CalculatorModule")};
}

} // namespace modules_test
