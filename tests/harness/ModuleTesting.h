#pragma once

// What tests of native modules share: a log of what hooks and listeners saw, a listener that
// writes to it, and waits for the module queue and for a JsError thrown on the JavaScript thread.

#include "platform/host/JavaScriptThread.h"
#include "platform/host/JsError.h"
#include "platform/host/JsValue.h"
#include "platform/modules/ModuleQueue.h"
#include "tests/harness/Harness.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace harness {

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

/// A JavaScript-side listener that logs "<tag> <body>" and whether it ran on the JavaScript thread.
inline std::function<void(const platform::host::JsValue&)> logTo(Log& log, std::string tag) {
    return [&log, tag](const platform::host::JsValue& body) {
        log.record(tag + " " + body.describe(), platform::host::JavaScriptThread::shared().isCurrent());
    };
}

/// Runs `work` on the JavaScript thread and answers the message of the JsError it throws ("" for none).
template <class Work>
std::string jsErrorFrom(Work work) {
    return onJavaScriptThread([&]() -> std::string {
        try {
            work();
            return "";
        } catch (const platform::host::JsError& error) {
            return error.message();
        }
    });
}

/// Waits until every hook posted so far has run.
inline void settleModuleQueue() {
    await(platform::modules::ModuleQueue::shared().call([] {}), "the module queue to settle");
}

} // namespace harness
