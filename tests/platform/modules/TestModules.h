#pragma once

// Small modules for the framework's tests: "Recorder" declares two events and logs its observing
// hooks; "Calculator" declares synchronous functions of every argument and result kind and counts
// how often any of them is reached.

#include "platform/foundation/Error.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/host/JsError.h"
#include "platform/modules/AppContext.h"
#include "platform/modules/Module.h"
#include "platform/modules/ModuleQueue.h"
#include "tests/harness/Harness.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace modules_test {

using platform::host::JsObject;
using platform::host::JsValue;
using namespace platform::modules;

/// What a test's hooks or listeners saw, in order, and whether each ran where it should.
class Log {
public:
    void record(std::string entry, bool onTheRightThread) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
        if (!onTheRightThread) ++misplaced_;
    }
    std::vector<std::string> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    int misplaced() const {
        std::lock_guard lock(mutex_);
        return misplaced_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
        misplaced_ = 0;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
    int misplaced_ = 0;
};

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

/// Runs `work` on the JavaScript thread and answers the message of the JsError it throws ("" for none).
template <class Work>
std::string jsErrorFrom(Work work) {
    return harness::onJavaScriptThread([&]() -> std::string {
        try {
            work();
            return "";
        } catch (const platform::host::JsError& error) {
            return error.message();
        }
    });
}

/// Waits until every hook posted so far has run.
inline void settleModuleQueue() { harness::await(ModuleQueue::shared().call([] {}), "the module queue to settle"); }

} // namespace modules_test
