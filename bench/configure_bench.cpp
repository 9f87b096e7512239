// "configure" of the sign-in object with the client identifiers taken from the bundle's
// "GoogleService-Info.plist" (webClientId "autoDetect", no iosClientId), called where the
// JavaScript side calls it: on the JavaScript thread, which hands the sign-in SDK's configuration
// to the main thread and waits for it. Beside it, the floor: the work such a call cannot avoid,
// done straight with the system calls and libplist on the JavaScript thread the same way: the file
// read and parsed twice (nothing is cached), each time for one key's text, and one round trip to
// the main thread through the main queue with an empty block. Each iteration is timed on the
// JavaScript thread while the main run loop turns.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "bench/support/Floor.h"
#include "bench/support/ManualTime.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/signin/SignIn.h"
#include "tests/harness/Harness.h"
#include "tests/harness/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;

/// Calls per timed stretch on the JavaScript thread.
constexpr int callsPerBatch = 8;

/// A bundle whose "GoogleService-Info.plist" is shaped like a real one, about a kilobyte.
class BundleWithServiceInfo {
public:
    BundleWithServiceInfo() {
        serviceInfo_ = folder_.write("GoogleService-Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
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

    const std::filesystem::path& serviceInfo() const { return serviceInfo_; }

private:
    harness::TemporaryFolder folder_;
    std::filesystem::path serviceInfo_;
    platform::foundation::ScopedMainBundleOverride mainBundle_{folder_.path()};
};

/// Times `call` on the JavaScript thread, `callsPerBatch` times per stretch.
template <typename Call>
void onJavaScriptThreadTimed(benchmark::State& state, Call call) {
    while (state.KeepRunningBatch(callsPerBatch)) {
        state.SetIterationTime(harness::onJavaScriptThread([&] {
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

/// The file's bytes, in one read of the size that the file reports.
std::string contentsOf(const std::filesystem::path& path) {
    std::string bytes;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return bytes;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0) {
        bytes.resize(static_cast<std::size_t>(status.st_size));
        const ssize_t count = ::read(descriptor, bytes.data(), bytes.size());
        bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    }
    ::close(descriptor);
    return bytes;
}

/// The text under `key` in the property list at `path`, read by libplist alone.
std::optional<std::string> textWithLibplist(const std::filesystem::path& path, const char* key) {
    const std::string bytes = contentsOf(path);
    plist_t root = nullptr; // must be null on entry, or the parser does nothing
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    if (!root) return std::nullopt;
    std::optional<std::string> text;
    if (plist_t item = plist_dict_get_item(root, key); item && plist_get_node_type(item) == PLIST_STRING) {
        char* value = nullptr;
        plist_get_string_val(item, &value);
        if (value) text = value;
        std::free(value);
    }
    plist_free(root);
    return text;
}

void libplistTwiceAndMainRoundTrip(benchmark::State& state) {
    const BundleWithServiceInfo bundle;
    const std::filesystem::path& path = bundle.serviceInfo();
    onJavaScriptThreadTimed(state, [&] {
        benchmark::DoNotOptimize(textWithLibplist(path, "WEB_CLIENT_ID"));
        benchmark::DoNotOptimize(textWithLibplist(path, "CLIENT_ID"));
        platform::dispatch::MainQueue::sync([] {});
    });
    if (!textWithLibplist(path, "CLIENT_ID")) {
        state.SkipWithError("libplist did not read CLIENT_ID");
    }
}

BENCHMARK(configureFromPropertyList)->UseManualTime();
BENCHMARK(libplistTwiceAndMainRoundTrip)->UseManualTime();
const bench::Floor configureFloor("configureFromPropertyList", "libplistTwiceAndMainRoundTrip");

} // namespace
