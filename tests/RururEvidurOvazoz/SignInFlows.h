#pragma once

// What the tests of "signIn", "createAccount", "presentExplicitSignIn" and "requestScopes", and of
// the thread on which every promise method's promise settles, share: a fresh sign-in SDK and no
// scenes around each test, a window to present on, a sign-in object configured as a case needs,
// users and errors of any domain, and promise methods started on the JavaScript thread and watched
// until they settle, their outcomes in the form the JavaScript side receives. Failure messages name
// the case, never a token or a nonce.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "RururEvidurOvazoz/generated/RururEvidurOvazozConversions.h"
#include "platform/bridge/JavaScriptErrorMessage.h"
#include "platform/bridge/JsConverter.h"
#include "platform/dispatch/MainThread.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/signin/OperationScript.h"
#include "platform/signin/SignIn.h"
#include "platform/signin/SignInError.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/WindowScene.h"
#include "tests/harness/Harness.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace sign_in_flows {

using HybridRururEvidurOvazoz = marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;
using JsValue = platform::host::JsValue;
using CallingTurn = platform::signin::CallingTurn;
using CompletionThread = platform::signin::CompletionThread;
using GoogleUser = platform::signin::GoogleUser;
using Operation = platform::signin::Operation;
using Outcome = platform::signin::Outcome;
using User = std::shared_ptr<const GoogleUser>;
using Scopes = std::vector<std::string>;

enum class Profile { With, WithEmptyEmail, Without };

/// A user whose values all derive from `name`: "<name>-id", "<name>@example.com" (or the empty
/// text), "id-<name>", "access-<name>", given name "Given <name>", granted scope "openid".
inline User userNamed(const std::string& name, Profile profile = Profile::With) {
    std::optional<platform::signin::ProfileData> data;
    if (profile != Profile::Without)
        data = platform::signin::ProfileData({.email = profile == Profile::With ? name + "@example.com" : "",
                                              .name = name,
                                              .givenName = "Given " + name});
    return std::make_shared<const GoogleUser>(GoogleUser::Properties{
        .userID = name + "-id",
        .profile = std::move(data),
        .grantedScopes = Scopes{"openid"},
        .idToken = platform::signin::Token("id-" + name),
        .accessToken = platform::signin::Token("access-" + name),
    });
}

inline platform::foundation::NSError errorOf(const std::string& domain, std::int64_t code,
                                             const std::string& description) {
    return platform::foundation::NSError(
        domain, code,
        {{platform::foundation::NSLocalizedDescriptionKey, platform::foundation::Value::text(description)}});
}

/// The SDK's own domain, and one that is not.
inline const std::string kSDKDomain = platform::signin::kSignInErrorDomain;
inline const std::string kOtherDomain = "org.example.other";

inline JsValue textOrNull(const std::optional<std::string>& text) {
    return text ? JsValue::string(*text) : JsValue::null();
}

/// The "success" response that the JavaScript side receives for userNamed(name).
inline JsValue successResponse(const std::string& name, std::optional<std::string> serverAuthCode) {
    return JsValue::object({
        {"type", JsValue::string("success")},
        {"data", JsValue::object({
                     {"user", JsValue::object({{"id", JsValue::string(name + "-id")},
                                               {"email", JsValue::string(name + "@example.com")},
                                               {"name", JsValue::string(name)},
                                               {"givenName", JsValue::string("Given " + name)},
                                               {"familyName", JsValue::null()},
                                               {"photo", JsValue::null()}})},
                     {"scopes", JsValue::array({JsValue::string("openid")})},
                     {"idToken", JsValue::string("id-" + name)},
                     {"serverAuthCode", textOrNull(serverAuthCode)},
                 })},
    });
}

/// A response of `type` whose data is undefined, not null.
inline JsValue responseWithoutData(const std::string& type) {
    return JsValue::object({{"type", JsValue::string(type)}, {"data", JsValue::undefined()}});
}

inline JsValue authorizationResult(std::optional<std::string> accessToken, std::optional<std::string> serverAuthCode) {
    return JsValue::object({{"accessToken", textOrNull(accessToken)}, {"serverAuthCode", textOrNull(serverAuthCode)}});
}

/// How a promise settled, as the JavaScript side receives it, and whether on the main thread.
struct Settlement {
    std::optional<JsValue> value = {};
    std::optional<std::string> rejection = {};
    bool onMainThread = false;
};

struct Expected {
    std::optional<JsValue> value = {};
    std::string rejection = {};
};
inline Expected resolvesWith(JsValue value) { return {.value = std::move(value)}; }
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
            settlement.value = JsValue::undefined();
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
        harness::pumpUntil([&] { return isSettled(); }, what + ": the promise to settle");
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

class SignInFlows : public testing::Test {
protected:
    void SetUp() override {
        sdk.resetForTesting();
        platform::uikit::Application::shared().disconnectAllScenesForTesting();
    }
    void TearDown() override {
        sdk.resetForTesting();
        harness::drainMainRunLoop();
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
        sdk.resetForTesting();
        platform::uikit::Application::shared().disconnectAllScenesForTesting();
        configure(options);
    }
    void restart() { restart(Options{}); }

    /// Configures the object on the JavaScript thread.
    void configure() { configure(Options{}); }
    void configure(const Options& options) {
        harness::onJavaScriptThread([&] { object->configure(paramsOf(options)); });
    }
    /// Configures the object on the main thread, without turning the main run loop: tasks that
    /// wait for the main actor have not run yet when it returns.
    void configureBeforeTheMainActorTurns(const Options& options) { object->configure(paramsOf(options)); }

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
        HybridRururEvidurOvazoz& target = *object; // no copy: a lifetime test lets go of the object
        platform::host::JavaScriptThread::shared()
            .call([&target, &method, watched] {
                auto promise = method(target);
                promise->whenSettled([watched](const auto& outcome) { watched.record(outcome); });
            })
            .get();
        return watched;
    }

    /// Pumps until `count` calls of `operation` have been made and the last one is held; answers them.
    std::vector<platform::signin::Call> heldCalls(Operation operation, std::size_t count, const std::string& what) {
        harness::pumpUntil(
            [&] {
                const auto calls = script.callsOf(operation);
                return calls.size() >= count && calls.back().held;
            },
            what + ": the SDK's call to be held");
        return script.callsOf(operation);
    }

    /// Two calls in flight each call `operation` once and settle independently when their held
    /// completions are released in the other order.
    template <class Method>
    void expectTwoCallsToSettleInTheOtherOrder(Method method, Operation operation, const Outcome& first,
                                               const Expected& firstExpected, const Outcome& second,
                                               const Expected& secondExpected, const std::string& name) {
        if (operation == Operation::RestorePreviousSignIn) {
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
        harness::pumpUntil([&] { return one.isSettled() || other.isSettled(); }, name + ": a promise to settle");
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
    void expectTaskToHoldTheObjectUntilItSettles(Method method, Operation operation, const Outcome& outcome,
                                                 const std::string& name) {
        if (operation == Operation::RestorePreviousSignIn) script.hold(operation);
        const Watched watched = start(method);
        const std::weak_ptr<HybridRururEvidurOvazoz> held = object;
        object.reset();
        const auto calls = heldCalls(operation, 1, name);
        EXPECT_FALSE(held.expired()) << name << ": gone while the SDK holds its completion";
        script.release(calls.back().id, outcome);
        watched.settle(name);
        harness::pumpUntil([&] { return held.expired(); }, name + ": the object to go once its task has ended");
    }

    platform::signin::SignIn& sdk = platform::signin::SignIn::sharedInstance();
    platform::signin::OperationScript& script = platform::signin::OperationScript::shared();
    std::shared_ptr<HybridRururEvidurOvazoz> object = std::make_shared<HybridRururEvidurOvazoz>();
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

} // namespace sign_in_flows
