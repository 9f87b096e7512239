// Many promise calls of every sign-in object method in flight at once from the JavaScript thread,
// the SDK answering them in a shuffled order on every thread it may, "configure" run now and then
// and objects let go meanwhile: each promise settles once with an answer its method can give, no
// continuation is misused, and every object goes once its tasks have ended.

#include "platform/bridge/JavaScriptEntryPoints.h"
#include "platform/bridge/JsPromise.h"
#include "platform/diagnostics/Report.h"
#include "platform/host/JsError.h"
#include "platform/signin/TokenSession.h"
#include "tests/harness/SignInKit.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

using platform::bridge::JsPromise;
using platform::bridge::PromiseState;
using platform::host::JsValue;
using platform::signin::Call;
using platform::signin::CompletionThread;
using platform::signin::Operation;
using platform::signin::Outcome;

namespace {

/// Lower it to make the stress lighter; every count below scales with it.
constexpr std::size_t kScale = 1;
constexpr std::size_t kRounds = 4;
constexpr std::size_t kCallsPerRound = 250 * kScale;
constexpr std::size_t kObjects = 8;

struct MethodCall {
    std::string method;
    std::vector<JsValue> arguments;
    /// Whether a resolved value has the shape this method resolves with.
    std::function<bool(const JsValue&)> resolvedShape;
    /// The texts it may be rejected with, here.
    std::set<std::string> rejections;
    /// How often it is called, against the others: signing out seldom, so that the user stays.
    double weight = 10;
};

bool hasText(const JsValue& value, const char* key) {
    const auto* fields = value.asObject();
    return fields && fields->get(key) && (fields->get(key)->asString() || fields->get(key)->isNull());
}

bool isResponse(const JsValue& value) {
    const auto* fields = value.asObject();
    if (!fields || !fields->get("type") || !fields->get("type")->asString()) return false;
    const std::string type = *fields->get("type")->asString();
    return type == "success" || type == "cancelled" || type == "noSavedCredentialFound";
}

bool isUndefined(const JsValue& value) { return value.isUndefined(); }

/// The SDK's two failures that the stress answers with.
const platform::foundation::NSError kCanceled = harness::errorOf(harness::kSDKDomain, -5, "The user canceled.");
const platform::foundation::NSError kFailed = harness::errorOf(harness::kOtherDomain, 7, "The stand-in failed.");
const std::string kStartFailedCanceled = "oneTapStartFailed(\"The user canceled.\")";
const std::string kStartFailedFailed = "oneTapStartFailed(\"The stand-in failed.\")";

const std::vector<MethodCall>& methodCalls() {
    using harness::text;
    static const std::vector<MethodCall> calls = {
        {"signIn", {}, isResponse, {kStartFailedFailed}},
        {"createAccount", {}, isResponse, {kStartFailedFailed}},
        {"presentExplicitSignIn", {}, isResponse, {kStartFailedFailed}},
        {"requestScopes",
         {JsValue::array({text("https://www.googleapis.com/auth/drive")})},
         [](const JsValue& value) { return hasText(value, "accessToken") && hasText(value, "serverAuthCode"); },
         {kStartFailedFailed, kStartFailedCanceled,
          "oneTapStartFailed(\"No signed-in Google user. Sign in before requesting additional scopes.\")"}},
        {"getTokens",
         {},
         [](const JsValue& value) { return hasText(value, "idToken") && hasText(value, "accessToken"); },
         {kStartFailedFailed, kStartFailedCanceled,
          "signInRequired(\"No signed-in Google user. Sign in before calling getTokens().\")"}},
        {"clearCachedAccessToken",
         {text("access-ada")},
         isUndefined,
         {"signInRequired(\"No signed-in Google user. Sign in before clearing a cached access token.\")",
          "oneTapStartFailed(\"The provided access token does not match the current user's access token.\")"}},
        {"signOut", {}, isUndefined, {}, 1},
        {"revokeAccess",
         {text("ada@example.com")},
         isUndefined,
         {kCanceled.description(), kFailed.description(),
          "signInRequired(\"No signed-in Google user. Sign in before calling revokeAccess().\")"},
         1},
        {"checkPlayServices", {}, isUndefined, {}},
    };
    return calls;
}

/// One call made from the JavaScript side: its promise, or the error it threw at once.
struct Made {
    std::size_t method = 0;
    std::shared_ptr<JsPromise> promise;
    std::optional<std::string> thrown;
};

class PromiseCallsInFlight : public harness::SignInFixture {
protected:
    bool anyNewlyHeld() const {
        const auto calls = script.calls();
        return std::any_of(calls.begin(), calls.end(),
                           [&](const Call& c) { return c.held && !released_.contains(c.id); });
    }

    /// The SDK's held completions not yet released, in a shuffled order.
    std::vector<Call> newlyHeld() {
        std::vector<Call> held;
        for (const auto& call : script.calls())
            if (call.held && released_.insert(call.id).second) held.push_back(call);
        std::shuffle(held.begin(), held.end(), random_);
        return held;
    }

    /// An outcome every operation can read its own fields from: a user and both tokens, or an error.
    Outcome anyOutcome() {
        switch (random_() % 3) {
        case 0: return {.user = ada, .serverAuthCode = "code", .accessToken = "access-ada", .idToken = "id-ada"};
        case 1: return {.error = kCanceled};
        default: return {.error = kFailed};
        }
    }

    /// Interactive sign-in and add-scopes complete on the main queue only; the others anywhere.
    CompletionThread threadFor(Operation operation) {
        if (operation == Operation::SignIn || operation == Operation::AddScopes) return CompletionThread::MainQueue;
        static constexpr CompletionThread kThreads[] = {CompletionThread::MainQueue, CompletionThread::AtOnce,
                                                        CompletionThread::SDKThread};
        return kThreads[random_() % 3];
    }

    static std::discrete_distribution<std::size_t> weights() {
        std::vector<double> weights;
        for (const auto& call : methodCalls()) weights.push_back(call.weight);
        return {weights.begin(), weights.end()};
    }

    /// A signed-in user with a token session, so that the token methods reach the SDK.
    const harness::User ada = harness::userNamed("ada", {.authorizer = harness::AuthorizerKind::TokenSession});
    std::mt19937 random_{20261216};
    std::set<std::size_t> released_;
};

TEST_F(PromiseCallsInFlight, EveryPromiseSettlesOnceWithAnAllowedAnswerAndEveryObjectGoes) {
    platform::diagnostics::ReportCapture capture;
    showWindow();

    for (std::size_t round = 0; round < kRounds; ++round) {
        sdk.setCurrentUserForTesting(round % 2 ? nullptr : ada);
        std::vector<JsValue> objects;
        for (std::size_t n = 0; n < kObjects; ++n) {
            objects.push_back(configuredObject());
        }
        std::vector<std::weak_ptr<platform::host::JsNativeObject>> natives;
        for (const auto& object : objects) natives.push_back(object.asNativeObject());

        // All calls in one block on the JavaScript thread, while the main thread turns ("configure"
        // waits for it): the first tasks reach the SDK while later calls are still being made.
        // Objects are let go along the way; "configure" runs now and then.
        std::vector<std::size_t> picks;
        std::discrete_distribution<std::size_t> methodPick = weights();
        for (std::size_t n = 0; n < kCallsPerRound; ++n) picks.push_back(methodPick(random_));
        std::vector<Made> made = harness::onJavaScriptThread([&] {
            std::vector<Made> out;
            for (std::size_t n = 0; n < picks.size(); ++n) {
                // Objects are let go one by one as the calls go on; the last stays to the end.
                if (objects.size() > kObjects - n * kObjects / picks.size()) objects.pop_back();
                const std::size_t index = random_() % objects.size();
                if (random_() % 97 == 0) {
                    platform::bridge::callMethod(objects[index], "configure", {harness::configureArguments()});
                }
                Made call{.method = picks[n]};
                const auto& method = methodCalls()[call.method];
                try {
                    call.promise =
                        JsPromise::from(platform::bridge::callMethod(objects[index], method.method, method.arguments));
                } catch (const platform::host::JsError& error) {
                    call.thrown = error.message();
                }
                out.push_back(std::move(call));
            }
            objects.clear();
            return out;
        });

        const auto allSettled = [&] {
            return std::all_of(made.begin(), made.end(),
                               [](const Made& m) { return !m.promise || m.promise->isSettled(); });
        };
        while (!allSettled()) {
            harness::pumpUntil([&] { return allSettled() || anyNewlyHeld(); }, "a promise to settle or a call held");
            for (const auto& call : newlyHeld()) script.release(call.id, anyOutcome(), threadFor(call.operation));
        }

        for (const auto& call : made) {
            const auto& method = methodCalls()[call.method];
            ASSERT_TRUE(call.promise || call.thrown) << method.method << ": neither a promise nor an error";
            EXPECT_FALSE(call.thrown) << method.method << " threw " << call.thrown.value_or("");
            if (call.thrown) continue;
            if (call.promise->state() == PromiseState::Resolved) {
                EXPECT_TRUE(method.resolvedShape(*call.promise->value())) << method.method << ": the resolved value";
            } else {
                const std::string rejection = call.promise->rejectionMessage().value_or("");
                EXPECT_TRUE(method.rejections.contains(rejection)) << method.method << " rejected with " << rejection;
            }
        }
        harness::settleJavaScriptThread();
        harness::pumpUntil(
            [&] { return std::all_of(natives.begin(), natives.end(), [](const auto& n) { return n.expired(); }); },
            "every object to go once its tasks have ended");
    }
    for (const auto& report : capture.reports()) ADD_FAILURE() << report.text;
}

} // namespace
