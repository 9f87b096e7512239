// "configure" of the sign-in object with the client identifiers taken from the bundle's
// "GoogleService-Info.plist" (webClientId "autoDetect", no iosClientId), called where the
// JavaScript side calls it: on the JavaScript thread, which hands the sign-in SDK's configuration
// to the main thread and waits for it. Beside it, the floor: the two reads of the property list
// that such a call cannot avoid (nothing is cached), done on the JavaScript thread the same way.
// Each iteration is timed on the JavaScript thread while the main run loop turns.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "bench/support/Floor.h"
#include "bench/support/JavaScriptSide.h"
#include "platform/foundation/Bundle.h"
#include "platform/signin/SignIn.h"
#include "tests/harness/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;

/// Calls per timed stretch on the JavaScript thread.
constexpr int callsPerBatch = 8;

/// A bundle whose "GoogleService-Info.plist" is shaped like a real one, about a kilobyte.
class BundleWithServiceInfo {
public:
    BundleWithServiceInfo() {
        folder_.write("GoogleService-Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CLIENT_ID</key>
	<string>123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.example.com</string>
	<key>REVERSED_CLIENT_ID</key>
	<string>com.example.apps.123456789012-abcdefghijklmnopqrstuvwxyz012345</string>
	<key>WEB_CLIENT_ID</key>
	<string>123456789012-zyxwvutsrqponmlkjihgfedcba543210.apps.example.com</string>
	<key>API_KEY</key>
	<string>AIzaSyExampleExampleExampleExample0000</string>
	<key>GCM_SENDER_ID</key>
	<string>123456789012</string>
	<key>PLIST_VERSION</key>
	<string>1</string>
	<key>BUNDLE_ID</key>
	<string>com.example.marbletoft</string>
	<key>PROJECT_ID</key>
	<string>marbletoft-example</string>
	<key>STORAGE_BUCKET</key>
	<string>marbletoft-example.appspot.com</string>
	<key>IS_ADS_ENABLED</key>
	<false/>
	<key>IS_ANALYTICS_ENABLED</key>
	<false/>
	<key>IS_APPINVITE_ENABLED</key>
	<true/>
	<key>IS_GCM_ENABLED</key>
	<true/>
	<key>IS_SIGNIN_ENABLED</key>
	<true/>
	<key>GOOGLE_APP_ID</key>
	<string>1:123456789012:ios:0123456789abcdef</string>
</dict>
</plist>
)");
    }

private:
    testing_support::TemporaryFolder folder_;
    platform::foundation::ScopedMainBundleOverride mainBundle_{folder_.path()};
};

/// Times `call` on the JavaScript thread, `callsPerBatch` times per stretch.
template <typename Call>
void onJavaScriptThreadTimed(benchmark::State& state, Call call) {
    while (state.KeepRunningBatch(callsPerBatch)) {
        state.SetIterationTime(bench::onJavaScriptThread([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int index = 0; index < callsPerBatch; ++index) {
                call();
            }
            return bench::secondsSince(start);
        }));
    }
}

void configureFromPropertyList(benchmark::State& state) {
    const BundleWithServiceInfo bundle;
    platform::signin::SignIn::sharedInstance().resetForTesting();
    const auto object = std::make_shared<HybridRururEvidurOvazoz>();
    onJavaScriptThreadTimed(state, [&] { object->configure({.webClientId = "autoDetect"}); });
    if (!object->storedConfiguration().configured) {
        state.SkipWithError("configure did not succeed");
    }
    platform::signin::SignIn::sharedInstance().resetForTesting();
}

void readPropertyListTwice(benchmark::State& state) {
    const BundleWithServiceInfo bundle;
    onJavaScriptThreadTimed(state, [] {
        benchmark::DoNotOptimize(HybridRururEvidurOvazoz::readGoogleServiceInfo("WEB_CLIENT_ID"));
        benchmark::DoNotOptimize(HybridRururEvidurOvazoz::readGoogleServiceInfo("CLIENT_ID"));
    });
}

BENCHMARK(configureFromPropertyList)->UseManualTime();
BENCHMARK(readPropertyListTwice)->UseManualTime();
const bench::Floor configureFloor("configureFromPropertyList", "readPropertyListTwice");

} // namespace
