#pragma once

// What the tests of the sign-in object share, its own and the stress tests: one fixture with a
// fresh sign-in SDK, no scenes and an application bundle of the test's own (without
// "GoogleService-Info" unless a test writes one) around each test; a window to present on; sign-in
// objects made directly or through the bridge and configured as a case needs; promise methods
// started on the JavaScript thread and watched until they settle, their outcomes in the form the
// JavaScript side receives. Users and errors come from the sign-in SDK's kit. Failure messages name
// the case, never a token or a nonce.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "RururEvidurOvazoz/generated/RururEvidurOvazozConversions.h"
#include "platform/bridge/JavaScriptErrorMessage.h"
#include "platform/bridge/JsConverter.h"
#include "platform/dispatch/MainThread.h"
#include "platform/foundation/Bundle.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/host/JsValue.h"
#include "platform/signin/OperationScript.h"
#include "platform/signin/SignIn.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/WindowScene.h"
#include "tests/harness/BridgeCalls.h"
#include "tests/harness/Harness.h"
#include "tests/harness/SignInSdkKit.h"
#include "tests/harness/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace harness {

/// The name under which the JavaScript side creates the sign-in object.
inline const std::string kSignInObjectName = "RururEvidurOvazoz";

/// The arguments of a "configure" that gives both client identifiers, so that no property list is read.
inline platform::host::JsValue configureArguments() {
    return platform::host::JsValue::object({{"webClientId", platform::host::JsValue::string("web")},
                                            {"iosClientId", platform::host::JsValue::string("ios")}});
}

inline platform::host::JsValue textOrNull(const std::optional<std::string>& text) {
    return text ? platform::host::JsValue::string(*text) : platform::host::JsValue::null();
}

/// The user's data that the JavaScript side receives for userNamed(name), every field set.
inline platform::host::JsValue successData(const std::string& name, std::optional<std::string> serverAuthCode) {
    using platform::host::JsValue;
    return JsValue::object({
        {"user", JsValue::object({{"id", JsValue::string(name + "-id")},
                                  {"email", JsValue::string(name + "@example.com")},
                                  {"name", JsValue::string(name)},
                                  {"givenName", JsValue::string("Given " + name)},
                                  {"familyName", JsValue::null()},
                                  {"photo", JsValue::null()}})},
        {"scopes", JsValue::array({JsValue::string("openid")})},
        {"idToken", JsValue::string("id-" + name)},
        {"serverAuthCode", textOrNull(serverAuthCode)},
    });
}

/// The "success" response that the JavaScript side receives for userNamed(name).
inline platform::host::JsValue successResponse(const std::string& name, std::optional<std::string> serverAuthCode) {
    return platform::host::JsValue::object(
        {{"type", platform::host::JsValue::string("success")}, {"data", successData(name, std::move(serverAuthCode))}});
}

/// A response of `type` whose data is undefined, not null.
inline platform::host::JsValue responseWithoutData(const std::string& type) {
    return platform::host::JsValue::object(
        {{"type", platform::host::JsValue::string(type)}, {"data", platform::host::JsValue::undefined()}});
}

inline platform::host::JsValue authorizationResult(std::optional<std::string> accessToken,
                                                   std::optional<std::string> serverAuthCode) {
    return platform::host::JsValue::object(
        {{"accessToken", textOrNull(accessToken)}, {"serverAuthCode", textOrNull(serverAuthCode)}});
}

/// How a promise settled, as the JavaScript side receives it, and whether on the main thread.
struct Settlement {
    std::optional<platform::host::JsValue> value = {};
    std::optional<std::string> rejection = {};
    bool onMainThread = false;
};

struct Expected {
    std::optional<platform::host::JsValue> value = {};
    std::string rejection = {};
};
inline Expected resolvesWith(platform::host::JsValue value) { return {.value = std::move(value)}; }
inline Expected rejectsWith(std::string message) { return {.rejection = std::move(message)}; }

/// Compares without printing a resolved value: it may carry tokens.
inline void expectSettlement(const Settlement& actual, const Expected& expected, const std::string& name) {
    if (expected.value) {
        EXPECT_FALSE(actual.rejection) << name << ": rejected with " << actual.rejection.value_or("");
        EXPECT_TRUE(actual.value && actual.value->deepEquals(*expected.value)) << name << ": the resolved record";
    } else {
        EXPECT_FALSE(actual.value) << name << ": resolved";
        EXPECT_EQ(actual.rejection.value_or("(not rejected)"), expected.rejection) << name;
    }
}

/// A promise method's promise, watched from the moment it was made. Copies share it.
class Watched {
public:
    template <class T>
    void record(const platform::concurrency::Outcome<T>& outcome) const {
        Settlement settlement{.onMainThread = platform::dispatch::isMainThread()};
        if (!outcome.hasValue())
            settlement.rejection = platform::bridge::javaScriptErrorMessage(outcome.error());
        else if constexpr (std::is_void_v<T>)
            settlement.value = platform::host::JsValue::undefined();
        else
            settlement.value = platform::bridge::toJs(outcome.value());
        std::lock_guard lock(state_->mutex);
        state_->settlement = std::move(settlement);
    }
    bool isSettled() const {
        std::lock_guard lock(state_->mutex);
        return state_->settlement.has_value();
    }
    /// Pumps the main run loop until the promise has settled.
    Settlement settle(const std::string& what) const {
        pumpUntil([&] { return isSettled(); }, what + ": the promise to settle");
        std::lock_guard lock(state_->mutex);
        return state_->settlement.value_or(Settlement{});
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<Settlement> settlement;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class SignInFixture : public testing::Test {
protected:
    void SetUp() override { freshSdkAndNoScenes(); }
    void TearDown() override {
        sdk.resetForTesting();
        drainMainRunLoop();
        platform::uikit::Application::shared().disconnectAllScenesForTesting();
    }

    void freshSdkAndNoScenes() {
        sdk.resetForTesting();
        platform::uikit::Application::shared().disconnectAllScenesForTesting();
    }

    struct Options {
        bool offlineAccess = false;
        std::optional<std::string> nonce = {};
        std::optional<Scopes> scopes = {};
    };

    static marbletoft::rurur_evidur_ovazoz::generated::OneTapConfigureParams paramsOf(const Options& options) {
        using platform::bridge::Nullable;
        marbletoft::rurur_evidur_ovazoz::generated::OneTapConfigureParams params{
            .webClientId = "web", .iosClientId = Nullable<std::string>("ios"), .offlineAccess = options.offlineAccess};
        if (options.nonce) params.nonce = Nullable<std::string>(*options.nonce);
        if (options.scopes) params.scopes = Nullable<Scopes>(*options.scopes);
        return params;
    }

    /// A fresh SDK and no scenes for the next case of a table, and the object configured anew.
    void restart(const Options& options) {
        freshSdkAndNoScenes();
        configure(options);
    }
    void restart() { restart(Options{}); }

    /// Configures the object on the JavaScript thread.
    void configure() { configure(Options{}); }
    void configure(const Options& options) {
        onJavaScriptThread([&] { object->configure(paramsOf(options)); });
    }
    /// Configures the object on the main thread, without turning the main run loop: tasks that
    /// wait for the main actor have not run yet when it returns.
    void configureBeforeTheMainActorTurns(const Options& options) { object->configure(paramsOf(options)); }

    /// A new sign-in object made through the bridge and configured with configureArguments().
    static platform::host::JsValue configuredObject() {
        const platform::host::JsValue made = create(kSignInObjectName);
        call(made, "configure", {configureArguments()});
        return made;
    }

    /// A foreground window scene with a key window whose root presents another controller; answers
    /// that presented one, the top-most.
    std::shared_ptr<platform::uikit::ViewController> showWindow() {
        auto scene = platform::uikit::WindowScene::make();
        scene->setActivationState(platform::uikit::SceneActivationState::ForegroundActive);
        platform::uikit::Application::shared().connectSceneForTesting(scene);
        auto window = platform::uikit::Window::makeForScene(scene);
        window->setRootViewController(std::make_shared<platform::uikit::ViewController>());
        window->makeKeyWindow();
        auto top = std::make_shared<platform::uikit::ViewController>();
        window->rootViewController()->present(top);
        return top;
    }

    /// Calls `method` on the object on the JavaScript thread and watches its promise. The main run
    /// loop does not turn meanwhile, so the task has not reached the main actor when this returns.
    template <class Method>
    Watched start(Method method) {
        Watched watched;
        auto& target = *object; // no copy: a lifetime test lets go of the object
        platform::host::JavaScriptThread::shared()
            .call([&target, &method, watched] {
                auto promise = method(target);
                promise->whenSettled([watched](const auto& outcome) { watched.record(outcome); });
            })
            .get();
        return watched;
    }

    /// Pumps until `count` calls of `operation` have been made and the last one is held; answers them.
    std::vector<platform::signin::Call> heldCalls(platform::signin::Operation operation, std::size_t count,
                                                  const std::string& what) {
        pumpUntil(
            [&] {
                const auto calls = script.callsOf(operation);
                return calls.size() >= count && calls.back().held;
            },
            what + ": the SDK's call to be held");
        return script.callsOf(operation);
    }

    /// The calls of `operation` since the test began; each must have been made on the main thread,
    /// in `turn`: inside the task's step on the main actor, or in a main-queue block of its own.
    std::vector<platform::signin::Call> callsOnMainThread(platform::signin::Operation operation,
                                                          platform::signin::CallingTurn turn,
                                                          const std::string& caseName) const {
        const auto calls = script.callsOf(operation);
        for (const auto& call : calls) {
            EXPECT_EQ(call.thread, mainThread) << caseName << ": " << platform::signin::operationName(operation);
            EXPECT_EQ(call.turn, turn) << caseName << ": the turn of " << platform::signin::operationName(operation);
        }
        return calls;
    }

    /// Two calls in flight each call `operation` once and settle independently when their held
    /// completions are released in the other order.
    template <class Method>
    void expectTwoCallsToSettleInTheOtherOrder(Method method, platform::signin::Operation operation,
                                               const platform::signin::Outcome& first, const Expected& firstExpected,
                                               const platform::signin::Outcome& second, const Expected& secondExpected,
                                               const std::string& name) {
        if (operation == platform::signin::Operation::RestorePreviousSignIn) {
            script.hold(operation);
            script.hold(operation);
        }
        const Watched one = start(method);
        const Watched other = start(method);
        const auto calls = heldCalls(operation, 2, name);
        ASSERT_EQ(calls.size(), 2u) << name;
        // The two tasks reach the SDK in either order, so which promise the later call settles is
        // known only once it has settled.
        script.release(calls[1].id, second);
        pumpUntil([&] { return one.isSettled() || other.isSettled(); }, name + ": a promise to settle");
        const bool oneFirst = one.isSettled();
        const Watched& settledFirst = oneFirst ? one : other;
        const Watched& stillPending = oneFirst ? other : one;
        expectSettlement(settledFirst.settle(name), secondExpected, name + ": the later SDK call");
        EXPECT_FALSE(stillPending.isSettled()) << name;
        script.release(calls[0].id, first);
        expectSettlement(stillPending.settle(name), firstExpected, name + ": the earlier SDK call");
        EXPECT_EQ(script.callsOf(operation).size(), 2u) << name;
    }

    /// The task keeps the object alive after the JavaScript side let go, until it settles.
    template <class Method>
    void expectTaskToHoldTheObjectUntilItSettles(Method method, platform::signin::Operation operation,
                                                 const platform::signin::Outcome& outcome, const std::string& name) {
        if (operation == platform::signin::Operation::RestorePreviousSignIn) script.hold(operation);
        const Watched watched = start(method);
        const std::weak_ptr<marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz> held = object;
        object.reset();
        const auto calls = heldCalls(operation, 1, name);
        EXPECT_FALSE(held.expired()) << name << ": gone while the SDK holds its completion";
        script.release(calls.back().id, outcome);
        watched.settle(name);
        pumpUntil([&] { return held.expired(); }, name + ": the object to go once its task has ended");
    }

    TemporaryFolder bundleFolder;
    platform::foundation::ScopedMainBundleOverride mainBundle{bundleFolder.path()};
    platform::signin::SignIn& sdk = platform::signin::SignIn::sharedInstance();
    platform::signin::OperationScript& script = platform::signin::OperationScript::shared();
    std::shared_ptr<marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz> object =
        std::make_shared<marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz>();
    const std::thread::id mainThread = std::this_thread::get_id();
    const User ada = userNamed("ada");
    const User grace = userNamed("grace");
};

/// A nonce that the object generated: 64 lowercase hexadecimal digits. Checked without printing it.
inline bool isGeneratedNonce(const std::optional<std::string>& nonce) {
    return nonce && nonce->size() == 64 && nonce->find_first_not_of("0123456789abcdef") == std::string::npos;
}

/// Two interactive sign-in calls: each with `hint` and `scopes`, and with `nonce` or, when none is
/// expected, a generated nonce of its own.
inline void expectTwoSignInRequests(const std::vector<platform::signin::Call>& calls,
                                    const std::optional<std::string>& hint, const std::optional<Scopes>& scopes,
                                    const std::optional<std::string>& nonce, const std::string& name) {
    ASSERT_EQ(calls.size(), 2u) << name;
    for (const auto& call : calls) {
        EXPECT_TRUE(call.loginHint == hint) << name << ": hint";
        EXPECT_TRUE(call.scopes == scopes) << name << ": scopes";
        if (nonce) {
            EXPECT_TRUE(call.nonce == nonce) << name << ": the configured nonce";
        } else {
            EXPECT_TRUE(isGeneratedNonce(call.nonce)) << name << ": a generated nonce";
        }
    }
    if (!nonce) {
        EXPECT_TRUE(calls[0].nonce != calls[1].nonce) << name << ": a fresh nonce per request";
    }
}

} // namespace harness
