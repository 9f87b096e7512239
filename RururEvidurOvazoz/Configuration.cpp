// "configure": resolve the two client identifiers (from the call, or from the bundle's
// "GoogleService-Info" property list), store the options, and give the sign-in SDK its new
// configuration on the main thread.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "RururEvidurOvazoz/GoogleSignInNativeError.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/signin/SignIn.h"

namespace marbletoft::rurur_evidur_ovazoz {

using generated::OneTapConfigureParams;
using platform::bridge::Nullable;

namespace {

constexpr std::string_view kAutoDetect = "autoDetect";

/// The value of an optional, nullable field; none when it is absent or null.
template <typename T>
std::optional<T> givenValue(const std::optional<Nullable<T>>& field) {
    if (const T* value = platform::bridge::valueOf(field)) return *value;
    return std::nullopt;
}

} // namespace

std::optional<std::string> HybridRururEvidurOvazoz::readGoogleServiceInfo(std::string_view key) {
    using namespace platform::foundation;
    const auto path = Bundle::main().pathForResource("GoogleService-Info", "plist");
    if (!path) return std::nullopt;
    const auto dictionary = PropertyList::dictionaryWithContentsOfFile(*path);
    if (!dictionary) return std::nullopt;
    const Value* value = dictionary->get(key);
    if (!value) return std::nullopt;
    return value->asText();
}

void HybridRururEvidurOvazoz::configure(const OneTapConfigureParams& params) {
    std::optional<std::string> webClientId = params.webClientId;
    if (*webClientId == kAutoDetect) webClientId = readGoogleServiceInfo("WEB_CLIENT_ID");
    if (!webClientId) throw GoogleSignInNativeError::notConfigured();
    // Stored before the platform identifier is resolved: a failure from here on keeps it.
    updateStoredConfiguration([&](StoredConfiguration& stored) { stored.webClientId = webClientId; });

    std::optional<std::string> clientId = givenValue(params.iosClientId);
    // A given identifier is used as it is; only an absent or null one is looked up.
    if (!clientId) clientId = readGoogleServiceInfo("CLIENT_ID");
    if (!clientId || clientId->empty()) throw GoogleSignInNativeError::notConfigured();

    updateStoredConfiguration([&](StoredConfiguration& stored) {
        stored.offlineAccess = params.offlineAccess.value_or(false);
        stored.configuredNonce = givenValue(params.nonce);
        stored.configuredScopes = givenValue(params.scopes).value_or(std::vector<std::string>{});
    });

    const platform::signin::Configuration configuration(*clientId, *webClientId, givenValue(params.hostedDomain),
                                                        std::nullopt);
    platform::dispatch::runOnMainThreadAndWait(
        [&] { platform::signin::SignIn::sharedInstance().setConfiguration(configuration); });

    updateStoredConfiguration([](StoredConfiguration& stored) { stored.configured = true; });
}

} // namespace marbletoft::rurur_evidur_ovazoz
