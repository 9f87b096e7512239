/*
 * Holds the profile's sized image address and a user's two operations, each handed to the shared
 * OperationScript, which records the call and decides when its completion runs. Add-scopes
 * finishes through SignIn's sign-in finisher, so a user it hands back without an error becomes the
 * current user and the stored sign-in; refresh only unpacks the outcome into a user and an error
 * and changes no sign-in state.
 */
#include "platform/signin/GoogleUser.h"

#include "platform/signin/OperationScript.h"
#include "platform/signin/SignIn.h"

namespace platform::signin {

// The size is appended to the bare address: address "A" and dimension 96 give "A=s96".
std::optional<foundation::URL> ProfileData::imageURL(unsigned dimension) const {
    if (!properties_.imageAddress) return std::nullopt;
    return foundation::URL::fromString(*properties_.imageAddress + "=s" + std::to_string(dimension));
}

void GoogleUser::addScopes(std::vector<std::string> scopes, std::shared_ptr<uikit::ViewController> presenting,
                           SignInCompletion completion) const {
    // weak_from_this().lock() gives an empty pointer, rather than throwing as shared_from_this()
    // would, when this user is not owned by a shared_ptr; the recorded call then carries no user.
    OperationScript::shared().run({.operation = Operation::AddScopes,
                                   .presenting = std::move(presenting),
                                   .scopes = std::move(scopes),
                                   .user = weak_from_this().lock()},
                                  SignIn::finishingSignIn(std::move(completion)));
}

void GoogleUser::refreshTokensIfNeeded(UserCompletion completion) const {
    // The outcome's other fields are ignored, and signedIn() is never reached, so neither the
    // current user nor the stored sign-in changes.
    OperationScript::shared().run(
        {.operation = Operation::RefreshTokensIfNeeded, .user = weak_from_this().lock()},
        [completion = std::move(completion)](const Outcome& outcome) { completion(outcome.user, outcome.error); });
}

} // namespace platform::signin
