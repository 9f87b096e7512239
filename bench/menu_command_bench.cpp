// A menu command from the key press to the JavaScript listener of "onCommand": UIKit matches
// Command-N against the menu bar and sends its action down the responder chain to the application
// delegate, which posts the menu-command notification; the relay module, observing it on the main
// queue, sends the event, and the listener runs on the JavaScript thread. Beside it, the floor: a
// bare synchronous notification post whose observer hands one block to the JavaScript thread.
// Both end when the listener has run, which the main thread waits for on an atomic counter.

#include "app/AppDelegate.h"
#include "bench/support/Floor.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/modules/AppContext.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/MenuInput.h"
#include "tests/harness/ApplicationKit.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ModuleTesting.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

using platform::foundation::NotificationCenter;
using platform::host::JavaScriptThread;

/// How many times a listener has run; the main thread waits on it.
class Deliveries {
public:
    /// On the JavaScript thread.
    void count() {
        count_.fetch_add(1, std::memory_order_release);
        count_.notify_one();
    }
    std::uint64_t seen() const { return count_.load(std::memory_order_acquire); }
    /// Blocks until the count has moved past `before`.
    void awaitPast(std::uint64_t before) const {
        for (std::uint64_t now = seen(); now == before; now = seen()) {
            count_.wait(now, std::memory_order_acquire);
        }
    }

private:
    std::atomic<std::uint64_t> count_{0};
};

/// The application as it runs: its delegate made from its class name and its main menu built.
class Application {
public:
    Application() {
        platform::uikit::Application::shared().setDelegate(delegate_);
        platform::uikit::Application::shared().buildMainMenu();
    }
    ~Application() { platform::uikit::Application::shared().setDelegate(nullptr); }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    std::shared_ptr<marbletoft::app::AppDelegate> delegate_ = harness::makeAppDelegate();
};

void keyPressToListener(benchmark::State& state) {
    const Application application;
    const auto context = platform::modules::AppContext::make(platform::modules::generatedModuleList());
    const platform::modules::JsModule commands = context->jsModule("MacCommands");
    Deliveries deliveries;
    auto listener = harness::onJavaScriptThread(
        [&] { return commands.addListener("onCommand", [&](const platform::host::JsValue&) { deliveries.count(); }); });
    harness::settleModuleQueue(); // the relay observes the notification from here on

    const platform::uikit::KeyPress newChat{"n", platform::uikit::KeyModifierFlags::Command};
    for (auto _ : state) {
        const std::uint64_t before = deliveries.seen();
        if (!platform::uikit::pressKey(newChat)) {
            state.SkipWithError("no responder took Command-N");
            break;
        }
        deliveries.awaitPast(before);
    }

    harness::onJavaScriptThread([&] { commands.removeAllListeners("onCommand"); });
    harness::settleModuleQueue();
}

void notificationPostAndOneDelivery(benchmark::State& state) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    Deliveries deliveries;
    const auto observer = center.addObserverForName("MarbletoftMacCommandFloor", nullptr, nullptr,
                                                    [&](const platform::foundation::Notification&) {
                                                        JavaScriptThread::shared().post([&] { deliveries.count(); });
                                                    });
    for (auto _ : state) {
        const std::uint64_t before = deliveries.seen();
        center.postNotificationName(
            "MarbletoftMacCommandFloor", nullptr,
            platform::foundation::Dictionary{{"name", platform::foundation::Value::text("new-chat")}});
        deliveries.awaitPast(before);
    }
    center.removeObserver(observer);
}

BENCHMARK(keyPressToListener)->UseRealTime();
BENCHMARK(notificationPostAndOneDelivery)->UseRealTime();
const bench::Floor keyPressFloor("keyPressToListener", "notificationPostAndOneDelivery");

} // namespace
