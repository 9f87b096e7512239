// The sign-in object as the JavaScript side meets it: created by name, called on the JavaScript
// thread, its promises awaited while the main run loop turns.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "platform/bridge/JavaScriptEntryPoints.h"
#include "platform/foundation/Bundle.h"
#include "platform/signin/SignIn.h"
#include "tests/harness/BridgeCalls.h"
#include "tests/harness/TemporaryFolder.h"

#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;
using platform::bridge::JsPromise;
using platform::bridge::PromiseState;
using platform::host::JavaScriptThread;
using platform::signin::GoogleUser;
using platform::signin::ProfileData;
using platform::signin::SignIn;
using platform::signin::Token;
using namespace testing_support;

namespace {

const std::string kName = "RururEvidurOvazoz";

JsValue paramsWith(std::string webClientId, std::string iosClientId) {
    return JsValue::object({{"webClientId", JsValue::string(std::move(webClientId))},
                            {"iosClientId", JsValue::string(std::move(iosClientId))}});
}

struct MethodCall {
    std::string method;
    std::vector<JsValue> arguments;
};

const std::vector<MethodCall> kGuarded = {
    {"signIn", {}},
    {"createAccount", {}},
    {"presentExplicitSignIn", {}},
    {"requestScopes", {JsValue::array({text("https://www.googleapis.com/auth/drive")})}},
    {"getTokens", {}},
    {"clearCachedAccessToken", {text("access-token")}},
};
const std::vector<MethodCall> kUnguarded = {
    {"signOut", {}},
    {"revokeAccess", {text("ada@example.com")}},
};

/// A fresh sign-in SDK and an application bundle without "GoogleService-Info".
class SignInObject : public testing::Test {
protected:
    void SetUp() override { SignIn::sharedInstance().resetForTesting(); }
    void TearDown() override { SignIn::sharedInstance().resetForTesting(); }

    harness::TemporaryFolder bundle_;
    platform::foundation::ScopedMainBundleOverride bundleOverride_{bundle_.path()};
};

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
        const JsValue object = create(kName);
        if (c.failedConfigure) {
            EXPECT_EQ(errorFrom(object, "configure", {*c.failedConfigure}), kName + ".configure(...): notConfigured")
                << c.name;
        }
        for (const auto& [method, arguments] : kGuarded)
            EXPECT_EQ(errorFrom(object, method, arguments), kName + "." + method + "(...): notConfigured")
                << c.name << ": " << method;
        EXPECT_TRUE(SignIn::sharedInstance().operationsForTesting().empty()) << c.name;
        EXPECT_FALSE(SignIn::sharedInstance().configuration()) << c.name;
    }
}

TEST_F(SignInObject, ASecondObjectStartsUnconfiguredWhileTheFirstPassesItsGuard) {
    const JsValue first = create(kName);
    call(first, "configure", {paramsWith("web", "ios")});
    const JsValue second = create(kName);
    for (const auto& [method, arguments] : kGuarded) {
        EXPECT_EQ(errorFrom(second, method, arguments), kName + "." + method + "(...): notConfigured") << method;
        EXPECT_EQ(errorFrom(first, method, arguments), "(no error)") << method;
    }
}

TEST_F(SignInObject, CheckPlayServicesResolvesWithUndefinedWhateverItIsGiven) {
    const JsValue object = create(kName);
    const std::vector<JsValue> argumentLists[] = {{JsValue::boolean(true)}, {JsValue::boolean(false)}, {}};
    for (const std::string phase : {"before configure", "after configure"}) {
        if (phase == "after configure") call(object, "configure", {paramsWith("web", "ios")});
        for (const auto& arguments : argumentLists) {
            const auto promise = settled(call(object, "checkPlayServices", arguments));
            ASSERT_EQ(promise->state(), PromiseState::Resolved) << phase;
            EXPECT_TRUE(promise->value()->isUndefined()) << phase;
        }
    }
    // It never reaches the SDK: the one operation is configure's.
    EXPECT_EQ(SignIn::sharedInstance().operationsForTesting(), std::vector<std::string>{"setConfiguration"});
}

TEST_F(SignInObject, GetCurrentUserAnswersNullOrTheUsersDataWithEveryFieldSet) {
    const JsValue object = create(kName);
    EXPECT_TRUE(call(object, "getCurrentUser").isNull()) << "before configure";
    call(object, "configure", {paramsWith("web", "ios")});
    EXPECT_TRUE(call(object, "getCurrentUser").isNull()) << "after configure";

    SignIn::sharedInstance().setCurrentUserForTesting(std::make_shared<const GoogleUser>(
        GoogleUser::Properties{.userID = "1234",
                               .profile = ProfileData({.email = "ada@example.com", .name = "Ada"}),
                               .idToken = Token("id-token"),
                               .accessToken = Token("access-token")}));
    const JsValue expected = JsValue::object({
        {"user", JsValue::object({{"id", text("1234")},
                                  {"email", text("ada@example.com")},
                                  {"name", text("Ada")},
                                  {"givenName", JsValue::null()},
                                  {"familyName", JsValue::null()},
                                  {"photo", JsValue::null()}})},
        {"scopes", JsValue::array({})},
        {"idToken", text("id-token")},
        {"serverAuthCode", JsValue::null()},
    });
    const JsValue data = call(object, "getCurrentUser");
    EXPECT_TRUE(data.deepEquals(expected)) << data.describe();
}

TEST_F(SignInObject, GetCurrentUserOnTheJavaScriptThreadRacesSignInChangesSafely) {
    const JsValue object = create(kName);
    constexpr int kLast = 100;
    auto user = [](int n) {
        const std::string id = std::to_string(n);
        return std::make_shared<const GoogleUser>(
            GoogleUser::Properties{.userID = id,
                                   .profile = ProfileData({.email = id + "@example.com", .name = id}),
                                   .idToken = Token("id-" + id)});
    };
    std::atomic<int> inconsistent{0};
    auto reader = JavaScriptThread::shared().call([&] {
        for (;;) {
            const JsValue data = platform::bridge::callMethod(object, "getCurrentUser", {});
            if (data.isNull()) continue;
            const auto* fields = data.asObject();
            const auto id = *fields->get("user")->asObject()->get("id")->asString();
            if (*fields->get("user")->asObject()->get("email")->asString() != id + "@example.com" ||
                *fields->get("idToken")->asString() != "id-" + id)
                ++inconsistent;
            if (id == std::to_string(kLast)) return;
        }
    });
    for (int n = 0; n < kLast; ++n) SignIn::sharedInstance().setCurrentUserForTesting(n % 4 ? user(n) : nullptr);
    SignIn::sharedInstance().setCurrentUserForTesting(user(kLast));
    harness::await(std::move(reader), "the reader to see the last user");
    EXPECT_EQ(inconsistent, 0);
}

TEST_F(SignInObject, GetCurrentUserAndCheckPlayServicesAnswerWithoutTheMainThread) {
    const auto object = std::make_shared<HybridRururEvidurOvazoz>();
    SignIn::sharedInstance().setCurrentUserForTesting(
        std::make_shared<const GoogleUser>(GoogleUser::Properties{.userID = "1234"}));
    const auto [user, playServices] = harness::onJavaScriptThreadWhileMainThreadWaits([&] {
        auto currentUser = object->getCurrentUser();
        return std::pair{std::move(currentUser), object->checkPlayServices(std::nullopt)->state()};
    });
    EXPECT_FALSE(user.isNull()) << "getCurrentUser answers the signed-in user";
    EXPECT_EQ(playServices, PromiseState::Resolved) << "checkPlayServices has resolved when it returns";
}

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
        JsValue object = create(kName);
        call(object, "configure", {paramsWith("web", "ios")});
        const std::weak_ptr<platform::host::JsNativeObject> native = object.asNativeObject();

        // Call, and let go of the object, on the JavaScript thread without turning the main run loop:
        // each task waits for the main actor, so it cannot have ended yet.
        const JsValue promiseValue = JavaScriptThread::shared()
                                         .call([&, method = method, arguments = arguments] {
                                             JsValue promise = platform::bridge::callMethod(object, method, arguments);
                                             object = JsValue();
                                             return promise;
                                         })
                                         .get();
        const auto promise = JsPromise::from(promiseValue);
        ASSERT_TRUE(promise) << method;
        EXPECT_EQ(promise->state(), PromiseState::Pending) << method;
        EXPECT_EQ(!native.expired(), taskHoldsObject) << method;

        EXPECT_TRUE(settled(promiseValue)->isSettled()) << method;
        harness::pumpUntil([&] { return native.expired(); }, method + "'s object to go once its task has ended");
    }
}

} // namespace
