// The sign-in object as the JavaScript side meets it: created by name, called on the JavaScript
// thread, its promises awaited while the main run loop turns.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "platform/bridge/JavaScriptEntryPoints.h"
#include "platform/signin/SignIn.h"
#include "tests/harness/SignInKit.h"

#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using platform::bridge::JsPromise;
using platform::bridge::PromiseState;
using platform::host::JavaScriptThread;
using platform::host::JsValue;
using namespace harness;

namespace {

// One bridge call to make: the method's JavaScript name and the arguments it gets, so tables of
// calls can be looped over.
struct MethodCall {
    std::string method;
    std::vector<JsValue> arguments;
};

// The methods expected to throw "notConfigured" at once until a configure succeeds, each with
// arguments that would otherwise be accepted: requestScopes gets one array of scope texts and
// clearCachedAccessToken one token text.
const std::vector<MethodCall> kGuarded = {
    {"signIn", {}},
    {"createAccount", {}},
    {"presentExplicitSignIn", {}},
    {"requestScopes", {JsValue::array({text("https://www.googleapis.com/auth/drive")})}},
    {"getTokens", {}},
    {"clearCachedAccessToken", {text("access-token")}},
};
// The methods with no configured guard; the hold test below expects their tasks not to keep the
// object alive.
const std::vector<MethodCall> kUnguarded = {
    {"signOut", {}},
    {"revokeAccess", {text("ada@example.com")}},
};

using SignInObject = SignInFixture;

// Each case makes a new object, so a configure from an earlier case cannot carry over into the
// next.
TEST_F(SignInObject, GuardedMethodsBeforeASuccessfulConfigureThrowAtOnceAndTouchNothing) {
    const struct {
        const char* name;
        std::optional<JsValue> failedConfigure; // the arguments of a configure that fails first, if any
    } cases[] = {
        {"no configure", std::nullopt},
        {"a configure that failed at once", JsValue::object({{"webClientId", text("autoDetect")}})},
        {"a configure that failed after storing the web client ID", JsValue::object({{"webClientId", text("web")}})},
    };
    for (const auto& c : cases) {
        const JsValue object = create(kSignInObjectName);
        // The failing configure must itself throw notConfigured and leave the object as
        // unconfigured as if it had never been called.
        if (c.failedConfigure) {
            EXPECT_EQ(errorFrom(object, "configure", {*c.failedConfigure}),
                      kSignInObjectName + ".configure(...): notConfigured")
                << c.name;
        }
        for (const auto& [method, arguments] : kGuarded)
            EXPECT_EQ(errorFrom(object, method, arguments), kSignInObjectName + "." + method + "(...): notConfigured")
                << c.name << ": " << method;
        // Neither the failed configure nor any guarded call may reach the SDK: no operation is
        // recorded and no configuration is set.
        EXPECT_TRUE(sdk.operationsForTesting().empty()) << c.name;
        EXPECT_FALSE(sdk.configuration()) << c.name;
    }
}

// The configured state belongs to each object and not to the shared SDK: configuring the first
// does not let the second through.
TEST_F(SignInObject, ASecondObjectStartsUnconfiguredWhileTheFirstPassesItsGuard) {
    const JsValue first = create(kSignInObjectName);
    call(first, "configure", {configureArguments()});
    const JsValue second = create(kSignInObjectName);
    for (const auto& [method, arguments] : kGuarded) {
        EXPECT_EQ(errorFrom(second, method, arguments), kSignInObjectName + "." + method + "(...): notConfigured")
            << method;
        // Here errorFrom must give "(no error)", meaning the first object's call got past its
        // guard without throwing.
        EXPECT_EQ(errorFrom(first, method, arguments), "(no error)") << method;
    }
}

TEST_F(SignInObject, CheckPlayServicesResolvesWithUndefinedWhateverItIsGiven) {
    const JsValue object = create(kSignInObjectName);
    const std::vector<JsValue> argumentLists[] = {{JsValue::boolean(true)}, {JsValue::boolean(false)}, {}};
    // The phase is a std::string, not a char pointer, so the comparison below compares text.
    for (const std::string phase : {"before configure", "after configure"}) {
        // Configure runs once, at the change of phase; the argument lists before and after are the
        // same.
        if (phase == "after configure") call(object, "configure", {configureArguments()});
        for (const auto& arguments : argumentLists) {
            // The promise must resolve with undefined for true, false and no argument alike,
            // before and after configure, so checkPlayServices has no guard.
            const auto promise = settled(call(object, "checkPlayServices", arguments));
            ASSERT_EQ(promise->state(), PromiseState::Resolved) << phase;
            EXPECT_TRUE(promise->value()->isUndefined()) << phase;
        }
    }
    // It never reaches the SDK: the one operation is configure's.
    EXPECT_EQ(sdk.operationsForTesting(), std::vector<std::string>{"setConfiguration"});
}

// getCurrentUser answers directly rather than with a promise, and it answers null while the SDK
// has no current user, configured or not.
TEST_F(SignInObject, GetCurrentUserAnswersNullOrTheUsersDataWithEveryFieldSet) {
    const JsValue object = create(kSignInObjectName);
    EXPECT_TRUE(call(object, "getCurrentUser").isNull()) << "before configure";
    call(object, "configure", {configureArguments()});
    EXPECT_TRUE(call(object, "getCurrentUser").isNull()) << "after configure";

    // Setting the SDK's user is enough; the record must match the one built for "ada" with no
    // server auth code.
    sdk.setCurrentUserForTesting(ada);
    const JsValue expected = successData("ada", std::nullopt);
    const JsValue data = call(object, "getCurrentUser");
    EXPECT_TRUE(data.deepEquals(expected)) << data.describe();
}

// A reader on the JavaScript thread polls getCurrentUser while the main thread swaps the SDK's
// user 101 times; every non-null answer must have all its fields taken from one user.
TEST_F(SignInObject, GetCurrentUserOnTheJavaScriptThreadRacesSignInChangesSafely) {
    const JsValue object = create(kSignInObjectName);
    constexpr int kLast = 100;
    std::atomic<int> inconsistent{0};
    auto reader = JavaScriptThread::shared().call([&] {
        for (;;) {
            const JsValue data = platform::bridge::callMethod(object, "getCurrentUser", {});
            // A null answer comes when the polled value is one of the cleared users, so it is
            // skipped.
            if (data.isNull()) continue;
            const auto* fields = data.asObject();
            const auto* user = fields->get("user")->asObject();
            const auto name = *user->get("name")->asString();
            if (*user->get("id")->asString() != name + "-id" ||
                *user->get("email")->asString() != name + "@example.com" ||
                *fields->get("idToken")->asString() != "id-" + name)
                ++inconsistent;
            // The reader ends only when it sees "100", which the main thread sets last, so it
            // cannot stop at an earlier user.
            if (name == std::to_string(kLast)) return;
        }
    });
    // For n = 0, 4, 8, ..., 96, n % 4 is zero and the user is cleared; every other n sets a user
    // named after n, so nulls and users alternate.
    for (int n = 0; n < kLast; ++n) sdk.setCurrentUserForTesting(n % 4 ? userNamed(std::to_string(n)) : nullptr);
    sdk.setCurrentUserForTesting(userNamed(std::to_string(kLast)));
    await(std::move(reader), "the reader to see the last user");
    EXPECT_EQ(inconsistent, 0);
}

TEST_F(SignInObject, GetCurrentUserAndCheckPlayServicesAnswerWithoutTheMainThread) {
    sdk.setCurrentUserForTesting(ada);
    // Both calls run on the JavaScript thread while the main thread is blocked, so they must
    // answer without any work on the main thread.
    const auto [user, playServices] = onJavaScriptThreadWhileMainThreadWaits([&] {
        auto currentUser = object->getCurrentUser();
        return std::pair{std::move(currentUser), object->checkPlayServices(std::nullopt)->state()};
    });
    EXPECT_FALSE(user.isNull()) << "getCurrentUser answers the signed-in user";
    // checkPlayServices must have resolved before it returns, not in a later turn of the main run
    // loop.
    EXPECT_EQ(playServices, PromiseState::Resolved) << "checkPlayServices has resolved when it returns";
}

// One method call and whether its task is expected to keep the native object alive after
// JavaScript lets go of it.
struct HoldCase {
    MethodCall call;
    bool taskHoldsObject;
};

TEST_F(SignInObject, TasksOfGuardedMethodsKeepTheObjectAliveAndTheOthersDoNot) {
    std::vector<HoldCase> cases;
    for (const auto& guarded : kGuarded) cases.push_back({guarded, true});
    for (const auto& unguarded : kUnguarded) cases.push_back({unguarded, false});

    for (const auto& [methodCall, taskHoldsObject] : cases) {
        const auto& [method, arguments] = methodCall;
        JsValue object = create(kSignInObjectName);
        call(object, "configure", {configureArguments()});
        // A weak pointer lets the test see when the native object is destroyed without keeping it
        // alive itself.
        const std::weak_ptr<platform::host::JsNativeObject> native = object.asNativeObject();

        // Call, and let go of the object, on the JavaScript thread without turning the main run loop:
        // each task waits for the main actor, so it cannot have ended yet.
        const JsValue promiseValue = callAndLetGo(object, method, arguments);
        const auto promise = JsPromise::from(promiseValue);
        ASSERT_TRUE(promise) << method;
        // The promise must still be pending, since the task's step on the main actor cannot have
        // run.
        EXPECT_EQ(promise->state(), PromiseState::Pending) << method;
        // A guarded method's task holds the object, so it is still alive after JavaScript lets go;
        // an unguarded one's does not, so it is already gone.
        EXPECT_EQ(!native.expired(), taskHoldsObject) << method;

        // Settling turns the main run loop, so each task can finish; only after that may a guarded
        // method's object go.
        EXPECT_TRUE(settled(promiseValue)->isSettled()) << method;
        pumpUntil([&] { return native.expired(); }, method + "'s object to go once its task has ended");
    }
}

} // namespace
