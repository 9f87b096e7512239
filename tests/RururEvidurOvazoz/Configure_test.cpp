/*
 * Tests how configure settles the web and platform client identifiers, either from the call's
 * params or from a service-info property list in a bundle folder the fixture controls. It also
 * checks which options are stored on the object, what reaches the SDK configuration, and on which
 * thread. Most cases reset the SDK, make a fresh object, write or remove the file, call configure
 * on the JavaScript thread and compare the error text, sdk.configuration() and
 * storedConfiguration(). Later tests cover replacement across calls, autoSelectOnSignIn, the
 * main-thread hand-off, and that a reader never sees nonce and scopes from two different calls.
 */
#include "RururEvidurOvazoz/GoogleSignInNativeError.h"
#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"
#include "platform/diagnostics/Report.h"
#include "platform/signin/SignIn.h"
#include "tests/harness/Harness.h"
#include "tests/harness/SignInKit.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>

using marbletoft::rurur_evidur_ovazoz::GoogleSignInNativeError;
using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;
using marbletoft::rurur_evidur_ovazoz::generated::OneTapConfigureParams;
using platform::bridge::Nullable;
using platform::signin::Configuration;
using Stored = HybridRururEvidurOvazoz::StoredConfiguration;

namespace {

using harness::Scopes;
// A text is present and non-null, nullText is present but null, and leaving the field out is the
// third state. The cases tell these apart: absent and null both read CLIENT_ID from the file,
// while an empty text is used as given and fails.
std::optional<Nullable<std::string>> text(std::string value) { return Nullable<std::string>(std::move(value)); }
const std::optional<Nullable<std::string>> nullText = Nullable<std::string>(nullptr);

/// The "GoogleService-Info" file of a case: none, or the property list's bytes.
using ServiceInfo = std::optional<std::string>;

// Only the dictionary body varies between cases; the XML header and plist wrapper are fixed.
ServiceInfo plistWith(const std::string& dictionaryBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           dictionaryBody + "</dict></plist>\n";
}

/// The application bundle of the test's own, with or without "GoogleService-Info.plist".
class Configure : public harness::SignInFixture {
protected:
    // remove_all clears whatever an earlier case left at the path, a file, folder or FIFO alike;
    // nullopt leaves no file at all.
    void writeServiceInfo(const ServiceInfo& contents) {
        std::filesystem::remove_all(serviceInfoPath());
        if (contents) bundleFolder.write("GoogleService-Info.plist", *contents);
    }
    std::filesystem::path serviceInfoPath() const { return bundleFolder.path() / "GoogleService-Info.plist"; }

    /// Calls "configure" on the JavaScript thread; answers the error's textual form, or none.
    std::optional<std::string> configureOnJavaScriptThread(const OneTapConfigureParams& params) {
        // Only the native error is turned into text; any other exception leaves the lambda
        // unchanged.
        return harness::onJavaScriptThread([&]() -> std::optional<std::string> {
            try {
                object->configure(params);
                return std::nullopt;
            } catch (const GoogleSignInNativeError& error) {
                return error.description();
            }
        });
    }
};

// Compares the stored fields one by one, so a failure names the field and the case.
void expectStored(const Stored& actual, const Stored& expected, const std::string& name) {
    EXPECT_EQ(actual.configured, expected.configured) << name;
    EXPECT_EQ(actual.webClientId, expected.webClientId) << name;
    EXPECT_EQ(actual.offlineAccess, expected.offlineAccess) << name;
    EXPECT_EQ(actual.configuredNonce, expected.configuredNonce) << name;
    EXPECT_EQ(actual.configuredScopes, expected.configuredScopes) << name;
}

struct ConfigureCase {
    const char* name;
    ServiceInfo serviceInfo;
    OneTapConfigureParams params;
    /// The SDK's configuration afterwards; none when the call fails with notConfigured.
    std::optional<Configuration> sdkConfiguration;
    Stored stored;
};

// A file holding both keys, so a case can show which source wins.
const ServiceInfo bothIdentifiers = plistWith(
    "<key>WEB_CLIENT_ID</key><string>web-from-file</string><key>CLIENT_ID</key><string>ios-from-file</string>");

// For the web identifier, exactly "autoDetect" reads WEB_CLIENT_ID, which must be a string, though
// an empty one is accepted; no file, no key, a number, a non-dictionary root or a non-plist file
// all fail. For the platform identifier, a non-empty given text wins over the file, absent or null
// reads CLIENT_ID, and that must be a non-empty string. When only the platform identifier fails,
// the web one is already stored: "web" with configured false.
TEST_F(Configure, ResolvesTheIdentifiersFromTheCallOrThePropertyList) {
    const ConfigureCase cases[] = {
        {"both identifiers given, no file",
         std::nullopt,
         {.webClientId = "web", .iosClientId = text("ios")},
         Configuration("ios", "web", std::nullopt, std::nullopt),
         {.configured = true, .webClientId = "web"}},
        {"given platform identifier wins over the file",
         bothIdentifiers,
         {.webClientId = "web", .iosClientId = text("ios")},
         Configuration("ios", "web", std::nullopt, std::nullopt),
         {.configured = true, .webClientId = "web"}},
        {"autoDetect reads both from the file",
         bothIdentifiers,
         {.webClientId = "autoDetect"},
         Configuration("ios-from-file", "web-from-file", std::nullopt, std::nullopt),
         {.configured = true, .webClientId = "web-from-file"}},
        {"autoDetect without the file",
         std::nullopt,
         {.webClientId = "autoDetect", .iosClientId = text("ios")},
         std::nullopt,
         {}},
        {"autoDetect without the key",
         plistWith("<key>CLIENT_ID</key><string>ios-from-file</string>"),
         {.webClientId = "autoDetect"},
         std::nullopt,
         {}},
        {"autoDetect with a number under the key",
         plistWith("<key>WEB_CLIENT_ID</key><integer>5</integer>"),
         {.webClientId = "autoDetect", .iosClientId = text("ios")},
         std::nullopt,
         {}},
        {"autoDetect with a file whose root is not a dictionary",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>WEB_CLIENT_ID</string></array></plist>",
         {.webClientId = "autoDetect", .iosClientId = text("ios")},
         std::nullopt,
         {}},
        {"autoDetect with a file that is not a property list",
         "WEB_CLIENT_ID = web\n",
         {.webClientId = "autoDetect", .iosClientId = text("ios")},
         std::nullopt,
         {}},
        {"autoDetect with an empty WEB_CLIENT_ID",
         plistWith("<key>WEB_CLIENT_ID</key><string></string><key>CLIENT_ID</key><string>ios-from-file</string>"),
         {.webClientId = "autoDetect"},
         Configuration("ios-from-file", "", std::nullopt, std::nullopt),
         {.configured = true, .webClientId = ""}},
        {"another letter case is not autoDetect",
         bothIdentifiers,
         {.webClientId = "AutoDetect"},
         Configuration("ios-from-file", "AutoDetect", std::nullopt, std::nullopt),
         {.configured = true, .webClientId = "AutoDetect"}},
        {"empty web identifier given",
         std::nullopt,
         {.webClientId = "", .iosClientId = text("ios")},
         Configuration("ios", "", std::nullopt, std::nullopt),
         {.configured = true, .webClientId = ""}},
        {"platform identifier null reads the file",
         bothIdentifiers,
         {.webClientId = "web", .iosClientId = nullText},
         Configuration("ios-from-file", "web", std::nullopt, std::nullopt),
         {.configured = true, .webClientId = "web"}},
        {"platform identifier absent and no file",
         std::nullopt,
         {.webClientId = "web"},
         std::nullopt,
         {.webClientId = "web"}},
        {"platform identifier null and no CLIENT_ID",
         plistWith("<key>WEB_CLIENT_ID</key><string>w</string>"),
         {.webClientId = "web", .iosClientId = nullText},
         std::nullopt,
         {.webClientId = "web"}},
        {"platform identifier empty despite the file",
         bothIdentifiers,
         {.webClientId = "web", .iosClientId = text("")},
         std::nullopt,
         {.webClientId = "web"}},
        {"CLIENT_ID stored as a number",
         plistWith("<key>CLIENT_ID</key><integer>42</integer>"),
         {.webClientId = "web"},
         std::nullopt,
         {.webClientId = "web"}},
        {"CLIENT_ID stored empty",
         plistWith("<key>CLIENT_ID</key><string></string>"),
         {.webClientId = "web"},
         std::nullopt,
         {.webClientId = "web"}},
    };
    for (const auto& c : cases) {
        sdk.resetForTesting();
        // A fresh object per case, so nothing stored by an earlier case can satisfy this one.
        object = std::make_shared<HybridRururEvidurOvazoz>();
        writeServiceInfo(c.serviceInfo);

        const auto failure = configureOnJavaScriptThread(c.params);

        // "notConfigured" is expected exactly when the case has no SDK configuration; success
        // gives no error text.
        EXPECT_EQ(failure, c.sdkConfiguration ? std::nullopt : std::optional<std::string>("notConfigured")) << c.name;
        EXPECT_EQ(sdk.configuration(), c.sdkConfiguration) << c.name;
        // A failing call never reaches the SDK.
        EXPECT_EQ(sdk.operationsForTesting().size(), c.sdkConfiguration ? 1u : 0u) << c.name;
        expectStored(object->storedConfiguration(), c.stored, c.name);
    }
}

// A FIFO or a folder at the file's path counts as no file: both the autoDetect read and the
// CLIENT_ID fallback fail with notConfigured. Opening a FIFO with no writer for reading blocks, so
// this case also needs configure to return without reading it.
TEST_F(Configure, AGoogleServiceInfoThatIsNoRegularFileReadsAsNoFile) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"a FIFO without a writer",
         [](const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }},
    };
    for (const auto& c : cases) {
        writeServiceInfo(std::nullopt);
        // The path is emptied first, then the case's non-regular entry is made in its place.
        c.make(serviceInfoPath());
        object = std::make_shared<HybridRururEvidurOvazoz>();
        EXPECT_EQ(configureOnJavaScriptThread({.webClientId = "autoDetect", .iosClientId = text("ios")}),
                  "notConfigured")
            << c.name;
        EXPECT_EQ(configureOnJavaScriptThread({.webClientId = "web"}), "notConfigured") << c.name;
    }
}

// offlineAccess, nonce and scopes are stored, while hostedDomain only reaches the SDK
// configuration as its third field. Empty texts are kept as empty rather than turned into none,
// and nulls mean none.
TEST_F(Configure, StoresTheOptionsAndPassesTheHostedDomain) {
    const ConfigureCase cases[] = {
        {"every option given",
         std::nullopt,
         {.webClientId = "web",
          .iosClientId = text("ios"),
          .offlineAccess = true,
          .hostedDomain = text("example.com"),
          .nonce = text("n-1"),
          .scopes = Nullable<Scopes>(Scopes{"b", "a"}),
          .autoSelectOnSignIn = true},
         Configuration("ios", "web", "example.com", std::nullopt),
         {.configured = true,
          .webClientId = "web",
          .offlineAccess = true,
          .configuredNonce = "n-1",
          .configuredScopes = {"b", "a"}}},
        {"empty texts are kept",
         std::nullopt,
         {.webClientId = "web",
          .iosClientId = text("ios"),
          .offlineAccess = false,
          .hostedDomain = text(""),
          .nonce = text(""),
          .scopes = Nullable<Scopes>(Scopes{}),
          .autoSelectOnSignIn = false},
         Configuration("ios", "web", "", std::nullopt),
         {.configured = true, .webClientId = "web", .configuredNonce = ""}},
        {"nulls mean none",
         std::nullopt,
         {.webClientId = "web",
          .iosClientId = text("ios"),
          .hostedDomain = nullText,
          .nonce = nullText,
          .scopes = Nullable<Scopes>(nullptr)},
         Configuration("ios", "web", std::nullopt, std::nullopt),
         {.configured = true, .webClientId = "web"}},
    };
    for (const auto& c : cases) {
        sdk.resetForTesting();
        object = std::make_shared<HybridRururEvidurOvazoz>();
        EXPECT_EQ(configureOnJavaScriptThread(c.params), std::nullopt) << c.name;
        EXPECT_EQ(sdk.configuration(), c.sdkConfiguration) << c.name;
        expectStored(object->storedConfiguration(), c.stored, c.name);
    }
}

TEST_F(Configure, AutoSelectOnSignInChangesNothing) {
    OneTapConfigureParams params{
        .webClientId = "web", .iosClientId = text("ios"), .scopes = Nullable<Scopes>(Scopes{"s"})};
    // Indexed by the bool, so true fills slot 1 and false slot 0; both runs must end in identical
    // SDK configuration and stored state.
    std::optional<Configuration> configurations[2];
    Stored stored[2];
    for (const bool autoSelect : {true, false}) {
        sdk.resetForTesting();
        object = std::make_shared<HybridRururEvidurOvazoz>();
        params.autoSelectOnSignIn = autoSelect;
        ASSERT_EQ(configureOnJavaScriptThread(params), std::nullopt);
        configurations[autoSelect] = sdk.configuration();
        stored[autoSelect] = object->storedConfiguration();
    }
    EXPECT_EQ(configurations[0], configurations[1]);
    expectStored(stored[0], stored[1], "autoSelectOnSignIn true against false");
}

// The first call sets everything. The second fails at its empty platform identifier after storing
// "web-2", so its nonce is not stored and the SDK keeps the first configuration. The third reads
// "web-from-file" and, having no options, clears offline access, nonce and scopes. With the file
// gone, the fourth fails at the web identifier and changes nothing.
TEST_F(Configure, ASecondCallReplacesEveryOptionAndAFailedOneKeepsTheEarlierOnes) {
    writeServiceInfo(plistWith("<key>WEB_CLIENT_ID</key><string>web-from-file</string>"));
    const OneTapConfigureParams first{.webClientId = "web-1",
                                      .iosClientId = text("ios-1"),
                                      .offlineAccess = true,
                                      .hostedDomain = text("example.com"),
                                      .nonce = text("n-1"),
                                      .scopes = Nullable<Scopes>(Scopes{"drive"})};
    const Configuration firstConfiguration("ios-1", "web-1", "example.com", std::nullopt);
    const Stored afterFirst{.configured = true,
                            .webClientId = "web-1",
                            .offlineAccess = true,
                            .configuredNonce = "n-1",
                            .configuredScopes = {"drive"}};
    ASSERT_EQ(configureOnJavaScriptThread(first), std::nullopt);

    // Fails at the platform identifier: the new web identifier stays, everything else is the first call's.
    EXPECT_EQ(configureOnJavaScriptThread({.webClientId = "web-2", .iosClientId = text(""), .nonce = text("n-2")}),
              "notConfigured");
    EXPECT_EQ(sdk.configuration(), firstConfiguration);
    Stored expected = afterFirst;
    expected.webClientId = "web-2";
    expectStored(object->storedConfiguration(), expected, "failed at the platform identifier");

    // Fails at the web identifier: nothing changes at all.
    EXPECT_EQ(configureOnJavaScriptThread({.webClientId = "autoDetect", .iosClientId = text("ios-3")}), std::nullopt)
        << "the file has WEB_CLIENT_ID";
    writeServiceInfo(std::nullopt);
    // The third call passed no options, so only the configured flag and the web identifier from
    // the file remain.
    const Stored afterThird{.configured = true, .webClientId = "web-from-file"};
    EXPECT_EQ(configureOnJavaScriptThread({.webClientId = "autoDetect", .iosClientId = text("ios-4")}),
              "notConfigured");
    expectStored(object->storedConfiguration(), afterThird, "failed at the web identifier");
    EXPECT_EQ(sdk.configuration(), Configuration("ios-3", "web-from-file", std::nullopt, std::nullopt));

    // A later success without scopes, nonce or offline access clears them.
    ASSERT_EQ(configureOnJavaScriptThread(first), std::nullopt);
    // The first call's options are set again so this call can show that leaving them out clears
    // them.
    ASSERT_EQ(configureOnJavaScriptThread({.webClientId = "web-5", .iosClientId = text("ios-5")}), std::nullopt);
    expectStored(object->storedConfiguration(), {.configured = true, .webClientId = "web-5"},
                 "second call without options");
    EXPECT_EQ(sdk.configuration(), Configuration("ios-5", "web-5", std::nullopt, std::nullopt));
}

// From the JavaScript thread the SDK configuration is handed to the main thread; on the main
// thread it is set in place, readable straight after the call, and no diagnostic report is raised.
TEST_F(Configure, SetsTheSDKConfigurationOnTheMainThreadFromEitherThread) {
    // Collects reports raised during the test; the list must stay empty.
    platform::diagnostics::ReportCapture reports;

    ASSERT_EQ(configureOnJavaScriptThread({.webClientId = "web", .iosClientId = text("ios")}), std::nullopt);
    EXPECT_EQ(sdk.configurationThreadForTesting(), mainThread) << "handed off from the JavaScript thread";

    sdk.resetForTesting();
    // On the main thread a hand-off to the main queue would be reported (and the SDK never set).
    object->configure({.webClientId = "web-main", .iosClientId = text("ios-main")});
    EXPECT_EQ(sdk.configuration(), Configuration("ios-main", "web-main", std::nullopt, std::nullopt));
    EXPECT_EQ(sdk.configurationThreadForTesting(), mainThread) << "set in place on the main thread";
    EXPECT_TRUE(reports.reports().empty());
}

TEST_F(Configure, AMainThreadReaderNeverSeesHalfOfOneCallsOptions) {
    constexpr int kCalls = 50;
    // Copies the shared pointer into the lambda, so the JavaScript thread keeps the object alive
    // while it makes the 50 calls.
    auto calls = platform::host::JavaScriptThread::shared().call([object = object] {
        for (int i = 1; i <= kCalls; ++i) {
            const std::string n = std::to_string(i);
            object->configure({.webClientId = "web-" + n,
                               .iosClientId = text("ios-" + n),
                               .nonce = text("n-" + n),
                               .scopes = Nullable<Scopes>(Scopes{"s-" + n})});
        }
    });
    int mismatches = 0;
    // Call i stores nonce "n-i" together with scopes {"s-i"}, so a snapshot whose scopes differ
    // from its nonce's number is a mix of two calls. For example "n-17" must come with {"s-17"}.
    // substr(2) drops the "n-".
    harness::pumpUntil(
        [&] {
            const Stored stored = object->storedConfiguration();
            // Nothing can be compared until the first call has stored a nonce.
            if (!stored.configuredNonce) return false;
            if (stored.configuredScopes != Scopes{"s-" + stored.configuredNonce->substr(2)}) ++mismatches;
            // Polling stops once the last call's nonce, "n-50", is visible on a configured object.
            return stored.configured && stored.configuredNonce == "n-" + std::to_string(kCalls);
        },
        "the last call's options");
    harness::await(std::move(calls));
    EXPECT_EQ(mismatches, 0);
}

} // namespace
