#include "RururEvidurOvazoz/generated/RururEvidurOvazozConversions.h"
#include "platform/bridge/HybridObjectRegistry.h"
#include "platform/diagnostics/Report.h"
#include "tests/harness/BridgeCalls.h"
#include "tests/platform/bridge/SignInDouble.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using platform::bridge::HybridObject;
using platform::bridge::HybridObjectRegistry;
using platform::bridge::JsPromise;
using platform::bridge::Nullable;
using platform::bridge::PromiseState;
using platform::diagnostics::ReportCapture;
using platform::diagnostics::Severity;
using namespace marbletoft::rurur_evidur_ovazoz::generated;
using platform::host::JsValue;
using namespace harness;
using namespace testing_support;

namespace {

class SignInBridge : public ::testing::Test {
protected:
    std::shared_ptr<SignInDouble> nativeOf(const JsValue& object) {
        return std::dynamic_pointer_cast<SignInDouble>(object.asNativeObject());
    }
    JsValue configured() {
        JsValue object = create(kSignInDoubleName);
        call(object, "configure", {JsValue::object({{"webClientId", text("web")}})});
        return object;
    }
    JsValue object = create(kSignInDoubleName);
    std::shared_ptr<SignInDouble> native = nativeOf(object);
};

const OneTapSuccessData kData{OneTapUser{"u1", Nullable<std::string>(nullptr), Nullable<std::string>(nullptr),
                                         Nullable<std::string>(nullptr), Nullable<std::string>(nullptr),
                                         Nullable<std::string>(nullptr)},
                              {"email"},
                              "id-token",
                              Nullable<std::string>(nullptr)};

} // namespace

TEST(HybridObjectRegistry, MakesANewObjectForEachRequestAndNamesAMissingOne) {
    const JsValue first = create(kSignInDoubleName);
    const JsValue second = create(kSignInDoubleName);
    ASSERT_TRUE(first.asNativeObject() && second.asNativeObject());
    EXPECT_NE(first.asNativeObject(), second.asNativeObject());
    EXPECT_EQ(first.asNativeObject()->interfaceName(), "RururEvidurOvazoz");

    // Objects share nothing: configuring one leaves the other unconfigured.
    call(first, "configure", {JsValue::object({{"webClientId", text("web")}})});
    EXPECT_EQ(errorFrom(second, "getTokens"), "RururEvidurOvazoz.getTokens(...): notConfigured");

    try {
        create("RururEvidurOvazozz");
        ADD_FAILURE() << "created an object that nobody registered";
    } catch (const platform::host::JsError& error) {
        EXPECT_EQ(error.message(), "no native object registered as 'RururEvidurOvazozz'");
    }
}

TEST(HybridObjectRegistry, ASecondRegistrationUnderOneNameIsReportedAndTheFirstStays) {
    static int run = 0; // registrations last for the process: a fresh name for each repetition
    const std::string name = "Twice" + std::to_string(++run);
    ReportCapture capture;
    EXPECT_TRUE(
        HybridObjectRegistry::registerConstructor(name, [] { return std::make_shared<HybridObject>("First"); }));
    EXPECT_THROW(
        HybridObjectRegistry::registerConstructor(name, [] { return std::make_shared<HybridObject>("Second"); }),
        platform::diagnostics::FatalStop);
    EXPECT_TRUE(capture.contains("a native object is already registered as '" + name + "'"));
    EXPECT_EQ(HybridObjectRegistry::create(name)->interfaceName(), "First");
}

TEST_F(SignInBridge, RegistersTheElevenMethodsInTheirDeclaredOrder) {
    EXPECT_EQ(native->methodNames(),
              (std::vector<std::string>{"configure", "checkPlayServices", "signIn", "createAccount",
                                        "presentExplicitSignIn", "requestScopes", "getCurrentUser", "getTokens",
                                        "clearCachedAccessToken", "signOut", "revokeAccess"}));
}

TEST_F(SignInBridge, ArgumentsOfTheWrongShapeAreRefusedBeforeTheObjectIsReached) {
    struct Case {
        const char* method;
        std::vector<JsValue> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {"configure", {}, "RururEvidurOvazoz.configure(...): params must be an object, got undefined"},
        {"configure",
         {JsValue::object({{"webClientId", JsValue::null()}})},
         "RururEvidurOvazoz.configure(...): params.webClientId must be a string, got null"},
        {"configure",
         {JsValue::object({{"webClientId", text("w")}, {"scopes", JsValue::array({JsValue::number(1)})}})},
         "RururEvidurOvazoz.configure(...): params.scopes[0] must be a string, got number"},
        {"configure",
         {JsValue::object({{"webClientId", text("w")}}), JsValue::boolean(true)},
         "RururEvidurOvazoz.configure(...): expected 1 argument, got 2"},
        {"checkPlayServices",
         {JsValue::null()},
         "RururEvidurOvazoz.checkPlayServices(...): showPlayServicesUpdateDialog must be a boolean or undefined, got "
         "null"},
        {"requestScopes", {text("email")}, "RururEvidurOvazoz.requestScopes(...): scopes must be an array, got string"},
        {"clearCachedAccessToken",
         {},
         "RururEvidurOvazoz.clearCachedAccessToken(...): accessToken must be a string, got undefined"},
        {"revokeAccess",
         {JsValue::number(3)},
         "RururEvidurOvazoz.revokeAccess(...): emailOrUniqueId must be a string, got number"},
        {"signIn", {JsValue::undefined()}, "RururEvidurOvazoz.signIn(...): expected 0 arguments, got 1"},
        {"signUp", {}, "RururEvidurOvazoz.signUp(...): no such method"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorFrom(object, c.method, c.arguments), c.expected) << c.method;
    EXPECT_TRUE(native->reached.empty()) << "reached: " << native->reached.front();

    EXPECT_EQ(errorFrom(JsValue::object({}), "configure"), "cannot call configure(...) on object: not a native object");
}

TEST_F(SignInBridge, ASynchronousThrowCarriesThePrefixAndARejectionTheMessageAlone) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::exception_ptr failure;
        std::string thrown;
        std::string rejected;
    };
    const Case cases[] = {
        {"a platform error: its description, not its localized text",
         std::make_exception_ptr(DoubleError("oneTapStartFailed(\"The token doesn\\'t match.\")")),
         "RururEvidurOvazoz.configure(...): oneTapStartFailed(\"The token doesn\\'t match.\")",
         "oneTapStartFailed(\"The token doesn\\'t match.\")"},
        {"another exception: its what()", std::make_exception_ptr(std::runtime_error("plain failure")),
         "RururEvidurOvazoz.configure(...): plain failure", "plain failure"},
        {"a JavaScript error: its whole message, past a NUL character",
         std::make_exception_ptr(platform::host::JsError("before\0after"s)),
         "RururEvidurOvazoz.configure(...): before\0after"s, "before\0after"s},
        {"not an exception at all", std::make_exception_ptr(42), "RururEvidurOvazoz.configure(...): unknown error",
         "unknown error"},
    };
    const JsValue signedIn = configured();
    for (const Case& c : cases) {
        native->configureFailure = c.failure;
        EXPECT_EQ(errorFrom(object, "configure", {JsValue::object({{"webClientId", text("w")}})}), c.thrown) << c.name;

        const JsValue pending = call(signedIn, "signIn");
        nativeOf(signedIn)->responses.next().resume(c.failure);
        const auto promise = settled(pending);
        EXPECT_EQ(promise->rejectionMessage(), c.rejected) << c.name;
        EXPECT_FALSE(promise->value()) << c.name;
    }

    // The guard throws at the call: no promise is made.
    EXPECT_EQ(errorFrom(object, "presentExplicitSignIn"),
              "RururEvidurOvazoz.presentExplicitSignIn(...): notConfigured");
}

TEST_F(SignInBridge, PromiseResultsReachJavaScriptConverted) {
    const JsValue signedIn = configured();
    const auto fresh = nativeOf(signedIn);

    const JsValue response = call(signedIn, "createAccount");
    fresh->responses.next().resume(OneTapResponse{OneTapResponseType::cancelled, std::nullopt});
    const JsValue responseValue = *settled(response)->value();
    ASSERT_TRUE(responseValue.asObject());
    EXPECT_TRUE(responseValue.asObject()->has("data"));
    EXPECT_TRUE(
        responseValue.deepEquals(JsValue::object({{"type", text("cancelled")}, {"data", JsValue::undefined()}})));

    const JsValue authorization = call(signedIn, "requestScopes", {JsValue::array({text("drive")})});
    fresh->authorizations.next().resume(OneTapAuthorizationResult{Nullable<std::string>("at"), std::nullopt});
    EXPECT_TRUE(
        settled(authorization)
            ->value()
            ->deepEquals(JsValue::object({{"accessToken", text("at")}, {"serverAuthCode", JsValue::undefined()}})));

    const JsValue tokens = call(signedIn, "getTokens");
    fresh->tokens.next().resume(GetTokensResponse{"id", "access"});
    EXPECT_TRUE(settled(tokens)->value()->deepEquals(
        JsValue::object({{"idToken", text("id")}, {"accessToken", text("access")}})));

    const JsValue cleared = call(signedIn, "clearCachedAccessToken", {text("at")});
    fresh->clearedTokens.next().resume();
    EXPECT_TRUE(settled(cleared)->value()->isUndefined());

    EXPECT_EQ(fresh->reached, (std::vector<std::string>{"configure", "createAccount", "requestScopes drive",
                                                        "getTokens", "clearCachedAccessToken at"}));
}

TEST_F(SignInBridge, PromisesOfNothingResolveWithUndefinedAndCheckPlayServicesIgnoresItsArgument) {
    struct Case {
        const char* name;
        const char* method;
        std::vector<JsValue> arguments;
        std::string reached;
    };
    const Case cases[] = {
        {"checkPlayServices(true)", "checkPlayServices", {JsValue::boolean(true)}, "checkPlayServices true"},
        {"checkPlayServices(false)", "checkPlayServices", {JsValue::boolean(false)}, "checkPlayServices false"},
        {"checkPlayServices()", "checkPlayServices", {}, "checkPlayServices absent"},
        {"checkPlayServices(undefined)", "checkPlayServices", {JsValue::undefined()}, "checkPlayServices absent"},
        {"signOut()", "signOut", {}, "signOut"},
        {"revokeAccess(id)", "revokeAccess", {text("u1")}, "revokeAccess u1"},
    };
    for (const Case& c : cases) {
        const auto promise = settled(call(object, c.method, c.arguments));
        EXPECT_EQ(promise->state(), PromiseState::Resolved) << c.name;
        EXPECT_TRUE(promise->value() && promise->value()->isUndefined()) << c.name;
        EXPECT_EQ(native->reached.back(), c.reached) << c.name;
    }
    EXPECT_EQ(settled(call(object, "revokeAccess", {text("")}))->rejectionMessage(), "signInRequired(\"no user\")");
}

TEST_F(SignInBridge, GetCurrentUserAnswersAnObjectOrNull) {
    EXPECT_TRUE(call(object, "getCurrentUser").isNull());
    native->currentUser = kData;
    const JsValue user = call(object, "getCurrentUser");
    ASSERT_TRUE(user.asObject());
    EXPECT_TRUE(user.asObject()->get("idToken")->strictlyEquals(text("id-token")));
    EXPECT_TRUE(user.asObject()->get("serverAuthCode")->isNull());
}

TEST_F(SignInBridge, CallsInFlightSettleIndependently) {
    const JsValue signedIn = configured();
    const auto first = JsPromise::from(call(signedIn, "signIn"));
    const auto second = JsPromise::from(call(signedIn, "signIn"));
    // The two tasks reach their waits in either order: release one, see one promise settle.
    nativeOf(signedIn)->responses.next().resume(
        OneTapResponse{OneTapResponseType::noSavedCredentialFound, std::nullopt});
    harness::pumpUntil([&] { return first->isSettled() || second->isSettled(); }, "one promise to settle");
    const auto done = first->isSettled() ? first : second;
    const auto waiting = first->isSettled() ? second : first;
    EXPECT_TRUE(done->value()->asObject()->get("type")->strictlyEquals(text("noSavedCredentialFound")));
    harness::drainMainRunLoop();
    EXPECT_FALSE(waiting->isSettled());

    nativeOf(signedIn)->responses.next().resume(
        OneTapResponse{OneTapResponseType::success, Nullable<OneTapSuccessData>(kData)});
    EXPECT_TRUE(
        settled(JsValue::nativeObject(waiting))->value()->asObject()->get("type")->strictlyEquals(text("success")));
}

TEST(SignInBridgeLifetime, ATaskKeepsItsObjectAndSettlesItsPromiseAfterJavaScriptLetGo) {
    JsValue object = create(kSignInDoubleName);
    call(object, "configure", {JsValue::object({{"webClientId", text("")}})}); // present, though empty
    const JsValue promise = call(object, "getTokens");
    std::weak_ptr<platform::host::JsNativeObject> watch = object.asNativeObject();

    object = JsValue();
    harness::settleJavaScriptThread(); // nothing of the calls' own copies is left there
    ASSERT_FALSE(watch.expired()) << "the task does not hold its object";

    auto waiting = std::dynamic_pointer_cast<SignInDouble>(watch.lock())->tokens.next();
    std::move(waiting).resume(GetTokensResponse{"id", "access"});
    EXPECT_EQ(settled(promise)->state(), PromiseState::Resolved);
    harness::pumpUntil([&] { return watch.expired(); }, "the object to go with its task");
}

TEST(JavaScriptEntryPoints, ACallOffTheJavaScriptThreadIsReportedAndRefused) {
    ReportCapture capture;
    EXPECT_THROW(platform::bridge::createHybridObject(kSignInDoubleName), platform::diagnostics::FatalStop);
    EXPECT_THROW(platform::bridge::callMethod(JsValue(), "signIn", {}), platform::diagnostics::FatalStop);
    EXPECT_TRUE(capture.contains("createHybridObject() called off the JavaScript thread"));
    EXPECT_TRUE(capture.contains("callMethod() called off the JavaScript thread"));
}
