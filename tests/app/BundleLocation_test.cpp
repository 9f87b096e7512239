/*
 * Checks where the host factory and the React Native delegate find the JavaScript bundle. An
 * update component's launch bundle comes first, then a URL carried by the bridge, then
 * main.jsbundle in the bundle folder, and otherwise nothing. The fixture launches with that
 * resource missing, so each test writes the files it needs into bundleFolder before asking. The
 * factory comes from the launched application delegate.
 */
#include "app/ReactNativeDelegate.h"
#include "platform/host/HostFactory.h"
#include "platform/modules/UpdateComponent.h"
#include "tests/harness/ApplicationKit.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

using marbletoft::app::ReactNativeDelegate;
using platform::foundation::URL;
using platform::host::HostBridge;
using platform::modules::UpdateComponent;

namespace {

// Dereferences without a check, so it is only for literals that parse as URLs.
URL url(const char* text) { return *URL::fromString(text); }

/// A specialisation with a bundle of its own.
class OwnBundleDelegate : public ReactNativeDelegate {
public:
    std::optional<URL> bundleURL() const override { return url("https://example.com/own.jsbundle"); }
};

} // namespace

class BundleLocation : public harness::AppDelegateFixture {
protected:
    // Launches with no bundle resource. Each test, or each row, then creates or removes
    // main.jsbundle itself.
    BundleLocation() : AppDelegateFixture(harness::BundleResource::Missing) { launch(); }

    URL resourceURL() const { return URL::fileURLWithPath(bundleFolder.path() / "main.jsbundle"); }
    std::shared_ptr<platform::host::HostFactory> factory() const { return appDelegate->reactNativeFactory(); }
};

TEST_F(BundleLocation, AsksTheUpdateComponentFirstThenTheBridgeThenTheApplicationBundle) {
    enum class Resource { Present, Missing };
    const struct {
        const char* name;
        std::optional<URL> update;
        std::optional<URL> carried;
        Resource resource;
        std::optional<URL> expected; // none stands for the resource's URL where it is present
    } cases[] = {
        {"only the resource", std::nullopt, std::nullopt, Resource::Present, std::nullopt},
        {"the update's bundle wins over the delegate", url("file:///updates/3/main.jsbundle"),
         url("https://bridge.example/index.bundle"), Resource::Present, url("file:///updates/3/main.jsbundle")},
        {"a carried URL wins over the resource", std::nullopt, url("https://bridge.example/index.bundle"),
         Resource::Present, url("https://bridge.example/index.bundle")},
        {"a carried URL without the resource", std::nullopt, url("https://bridge.example/index.bundle"),
         Resource::Missing, url("https://bridge.example/index.bundle")},
        {"nothing anywhere", std::nullopt, std::nullopt, Resource::Missing, std::nullopt},
    };
    for (const auto& c : cases) {
        // Removes the resource before each row, so a Present row writes it fresh and a Missing row
        // leaves none from the previous row.
        std::filesystem::remove(bundleFolder.path() / "main.jsbundle");
        if (c.resource == Resource::Present) bundleFolder.write("main.jsbundle", "// bundle");
        UpdateComponent::ScopedLaunchBundle update(c.update);

        // A row with no expected URL stands for the resource's URL when the resource is present,
        // and for nothing when it is missing.
        const std::optional<URL> expected =
            c.expected || c.resource == Resource::Missing ? c.expected : std::optional(resourceURL());
        EXPECT_EQ(factory()->bundleURLForBridge(HostBridge(c.carried)), expected) << c.name;
        // The delegate's own answer is compared only on rows without an update.
        if (!c.update) {
            EXPECT_EQ(appDelegate->reactNativeDelegate()->sourceURLForBridge(HostBridge(c.carried)), expected)
                << c.name;
        }
    }
}

// Only a file named exactly main.jsbundle counts. main.js and index.jsbundle leave the delegate
// without a bundle.
TEST_F(BundleLocation, TheDelegatesBundleIsTheResourceMainJsbundleOrNone) {
    EXPECT_FALSE(appDelegate->reactNativeDelegate()->bundleURL());
    bundleFolder.write("main.js", "// not the bundle");
    bundleFolder.write("index.jsbundle", "// not the bundle");
    EXPECT_FALSE(appDelegate->reactNativeDelegate()->bundleURL());
    bundleFolder.write("main.jsbundle", "// bundle");
    EXPECT_EQ(appDelegate->reactNativeDelegate()->bundleURL(), resourceURL());
}

// Overriding bundleURL changes the answer for a bridge that carries no URL, but a carried URL
// still wins over it.
TEST_F(BundleLocation, ASpecialisationAnswersTheBridgeWithItsOwnBundle) {
    bundleFolder.write("main.jsbundle", "// bundle");
    const OwnBundleDelegate delegate;
    EXPECT_EQ(delegate.sourceURLForBridge(HostBridge(std::nullopt)), url("https://example.com/own.jsbundle"));
    EXPECT_EQ(delegate.sourceURLForBridge(HostBridge(url("https://bridge.example/index.bundle"))),
              url("https://bridge.example/index.bundle"));
}

TEST_F(BundleLocation, MayBeAskedFromTheJavaScriptThread) {
    bundleFolder.write("main.jsbundle", "// bundle");
    const auto asked = factory();
    const std::optional<URL> answer =
        harness::onJavaScriptThread([asked] { return asked->bundleURLForBridge(HostBridge(std::nullopt)); });
    EXPECT_EQ(answer, resourceURL());
}
