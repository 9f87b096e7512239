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

using platform::host::JsObject;
using platform::host::JsValue;
using namespace platform::modules;
using harness::jsErrorFrom;
using harness::Log;
using harness::settleModuleQueue;

inline Log& hookLog() {
    static Log log;
    return log;
}

/// When set, the start hook throws (once).
inline std::atomic<bool>& startHookThrows() {
    static std::atomic<bool> throws{false};
    return throws;
}

class RecorderModule : public Module {
public:
    using Module::Module;

    ModuleDefinition definition() override {
        return {.name = "Recorder",
                .events = {"onPing", "onPong"},
                .onStartObserving =
                    [] {
                        if (startHookThrows().exchange(false)) throw std::runtime_error("no observing today");
                        hookLog().record("start", ModuleQueue::shared().isCurrent());
                    },
                .onStopObserving = [] { hookLog().record("stop", ModuleQueue::shared().isCurrent()); }};
    }

    void send(std::string_view eventName, JsObject body) { sendEvent(eventName, std::move(body)); }
};

inline std::atomic<int>& calculatorCalls() {
    static std::atomic<int> calls{0};
    return calls;
}

struct NotConfigured : platform::foundation::Error {
    std::string description() const override { return "notConfigured"; }
    std::string localizedDescription() const override { return "Not configured."; }
};

class CalculatorModule : public Module {
public:
    using Module::Module;

    ModuleDefinition definition() override {
        return {.name = "Calculator",
                .functions = {
                    Function("greet",
                             [](const std::string& name) -> std::optional<std::string> {
                                 ++calculatorCalls();
                                 if (name.empty()) return std::nullopt;
                                 return "hello " + name;
                             }),
                    Function("scale",
                             [](double value, std::optional<double> factor) {
                                 ++calculatorCalls();
                                 return value * factor.value_or(2);
                             }),
                    Function("negate",
                             [](bool value) {
                                 ++calculatorCalls();
                                 return !value;
                             }),
                    Function("describe",
                             [](JsValue value) {
                                 ++calculatorCalls();
                                 return value.describe();
                             }),
                    Function("touch", [] { ++calculatorCalls(); }),
                    Function("failNative",
                             []() -> bool {
                                 ++calculatorCalls();
                                 throw NotConfigured();
                             }),
                    Function("failStandard",
                             []() -> bool {
                                 ++calculatorCalls();
                                 throw std::runtime_error("out of range");
                             }),
                }};
    }
};

inline ModuleList testModules() {
    return {moduleClass<RecorderModule>("RecorderModule"), moduleClass<CalculatorModule>("CalculatorModule")};
}
} // namespace modules_test
