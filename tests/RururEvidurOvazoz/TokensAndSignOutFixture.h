#pragma once

// What the tests of "getTokens", "clearCachedAccessToken", "signOut" and "revokeAccess" share: a
// fresh sign-in SDK around each test, sign-in objects made and configured through the bridge, users
// to sign in with or without a token session, Foundation errors of any domain, and the JavaScript
// side's calls made without turning the main run loop.

#include "platform/bridge/JavaScriptEntryPoints.h"
#include "platform/bridge/JsPromise.h"
#include "platform/dispatch/MainThread.h"
#include "platform/foundation/NSError.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/signin/OperationScript.h"
#include "platform/signin/SignIn.h"
#include "platform/signin/TokenSession.h"
#include "tests/harness/BridgeCalls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

inline const std::string kSignInObjectName = "RururEvidurOvazoz";

/// The authorizer a user carries.
enum class AuthorizerKind { None, TokenSession, SavedTokenSession, Key };

inline std::shared_ptr<const platform::signin::Authorizer> makeAuthorizer(AuthorizerKind kind) {
    switch (kind) {
    case AuthorizerKind::None: return nullptr;
    case AuthorizerKind::TokenSession: return std::make_shared<platform::signin::TokenSession>();
    case AuthorizerKind::SavedTokenSession: return std::make_shared<platform::signin::SavedTokenSession>();
    case AuthorizerKind::Key: return std::make_shared<platform::signin::KeyAuthorizer>();
    }
    return nullptr;
}

/// The authorization state of the user's token session; none when the user has none.
inline std::shared_ptr<platform::signin::AuthorizationState> authStateOf(const platform::signin::GoogleUser& user) {
    const auto session = std::dynamic_pointer_cast<const platform::signin::TokenSession>(user.authorizer());
    return session ? session->authState() : nullptr;
}

inline std::shared_ptr<const platform::signin::GoogleUser>
makeUser(platform::signin::GoogleUser::Properties properties) {
    return std::make_shared<const platform::signin::GoogleUser>(std::move(properties));
}

/// A user with an identifier, a profile and both tokens, all derived from `name`.
inline std::shared_ptr<const platform::signin::GoogleUser> userNamed(const std::string& name,
                                                                     AuthorizerKind authorizer = AuthorizerKind::None) {
    return makeUser({.userID = name + "-id",
                     .profile = platform::signin::ProfileData({.email = name + "@example.com", .name = name}),
                     .idToken = platform::signin::Token("id-token-" + name),
                     .accessToken = platform::signin::Token("access-token-" + name),
                     .authorizer = makeAuthorizer(authorizer)});
}

/// A Foundation error whose localizedDescription is `description`.
inline platform::foundation::NSError errorOf(std::string domain, std::int64_t code, const std::string& description) {
    return platform::foundation::NSError(
        std::move(domain), code,
        {{platform::foundation::NSLocalizedDescriptionKey, platform::foundation::Value::text(description)}});
}

/// Calls `method` on the JavaScript thread without turning the main run loop: when it returns, none
/// of the call's work on the main thread has run yet.
inline JsValue callWithoutTurning(const JsValue& object, std::string method, std::vector<JsValue> arguments = {}) {
    return platform::host::JavaScriptThread::shared()
        .call([&] { return platform::bridge::callMethod(object, method, arguments); })
        .get();
}

/// Calls `method` and lets go of `object` in one block on the JavaScript thread, without turning the
/// main run loop: from then on only the call's task can keep the native object alive.
inline JsValue callAndLetGo(JsValue& object, std::string method, std::vector<JsValue> arguments = {}) {
    return platform::host::JavaScriptThread::shared()
        .call([&] {
            JsValue promise = platform::bridge::callMethod(object, method, arguments);
            object = JsValue();
            return promise;
        })
        .get();
}

/// A fresh sign-in SDK around each test.
class SignInSdkTest : public testing::Test {
protected:
    void SetUp() override { sdk.resetForTesting(); }
    void TearDown() override { sdk.resetForTesting(); }

    /// A new sign-in object, configured with both client identifiers given, so that no property list
    /// is read.
    static JsValue configuredObject() {
        const JsValue object = create(kSignInObjectName);
        call(object, "configure",
             {JsValue::object({{"webClientId", JsValue::string("web")}, {"iosClientId", JsValue::string("ios")}})});
        return object;
    }

    /// The calls of `operation` since the test began; each must have been made on the main thread,
    /// in `turn`: inside the task's step on the main actor, or in a main-queue block of its own.
    std::vector<platform::signin::Call> callsOnMainThread(platform::signin::Operation operation,
                                                          platform::signin::CallingTurn turn,
                                                          const std::string& caseName) const {
        const auto calls = script.callsOf(operation);
        for (const auto& call : calls) {
            EXPECT_EQ(call.thread, mainThread_) << caseName << ": " << platform::signin::operationName(operation);
            EXPECT_EQ(call.turn, turn) << caseName << ": the turn of " << platform::signin::operationName(operation);
        }
        return calls;
    }

    platform::signin::SignIn& sdk = platform::signin::SignIn::sharedInstance();
    platform::signin::OperationScript& script = platform::signin::OperationScript::shared();

private:
    const std::thread::id mainThread_ = std::this_thread::get_id();
};

} // namespace testing_support
