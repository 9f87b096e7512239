/*
 * Checks URL parsing and file URLs, then Bundle's lookups of resources and of its info dictionary
 * inside a temporary folder, and how Bundle::main finds the folder beside the running executable.
 * The resource tests share a fixture whose bundle is rooted at that folder, so files written
 * during a test are visible to lookups made afterwards.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/URL.h"
#include "tests/harness/TemporaryFolder.h"

#include <gtest/gtest.h>

using platform::foundation::Bundle;
using platform::foundation::ScopedMainBundleOverride;
using platform::foundation::URL;
using platform::foundation::Value;

// Each accepted text must come back unchanged from absoluteString, so parsing neither normalises
// nor re-escapes it. The refused cases cover a missing or digit-led scheme, bytes outside
// printable ASCII, and malformed percent escapes such as "%2", which has only one hex digit.
TEST(URL, FromStringTakesAbsoluteURLsAndRefusesWhatIsNotOne) {
    const struct {
        const char* name;
        const char* text;
        bool accepted;
    } cases[] = {
        {"https with path and query", "https://example.com/a/b?c=d&e=%20#frag", true},
        {"file", "file:///tmp/main.jsbundle", true},
        {"custom scheme with plus and dot", "com.marbletoft+x-y:/callback", true},
        {"empty", "", false},
        {"no scheme", "main.jsbundle", false},
        {"relative path with a colon later", "/a:b", false},
        {"scheme starting with a digit", "1http://x", false},
        {"space", "https://example.com/a b", false},
        {"control character", "https://example.com/\n", false},
        {"non-ASCII byte", "https://example.com/\xc3\xbc", false},
        {"percent without digits", "https://example.com/%zz", false},
        {"percent cut short", "https://example.com/%2", false},
    };
    for (const auto& c : cases) {
        const std::optional<URL> url = URL::fromString(c.text);
        EXPECT_EQ(url.has_value(), c.accepted) << c.name;
        if (url) {
            EXPECT_EQ(url->absoluteString(), c.text) << c.name;
        }
    }
}

// fileURLWithPath escapes what a path cannot hold literally in a URL: a space becomes %20, each
// UTF-8 byte of "ü" and "ß" is escaped on its own, and "#" and "?" are escaped so they are not
// read as a fragment or a query. A relative path is resolved against the current directory, and a
// parsed scheme is lowercased.
TEST(URL, FileURLsAreAbsoluteAndEscapeWhatAPathMayNotHold) {
    EXPECT_EQ(URL::fileURLWithPath("/tmp/a b/Grüße#1?.jsbundle").absoluteString(),
              "file:///tmp/a%20b/Gr%C3%BC%C3%9Fe%231%3F.jsbundle");
    const URL relative = URL::fileURLWithPath("main.jsbundle");
    EXPECT_EQ(relative, URL::fileURLWithPath(std::filesystem::current_path() / "main.jsbundle"));
    EXPECT_TRUE(relative.isFileURL());
    EXPECT_EQ(URL::fromString("HTTPS://example.com")->scheme(), "https");
}

// The folder is declared before the bundle so that it exists when the bundle is built from its
// path, because members are initialised in declaration order.
class BundleResources : public testing::Test {
protected:
    harness::TemporaryFolder folder;
    Bundle bundle{folder.path()};
};

TEST_F(BundleResources, FindsResourcesByNameAndTypeAndNothingOutsideTheBundle) {
    folder.write("main.jsbundle", "bundle");
    folder.write("README", "no extension");
    const harness::TemporaryFolder outside;
    outside.write("secret.txt", "not in the bundle");
    // Built as "../<other folder's name>/secret", which with the type "txt" would name the outside
    // file if the lookup followed parent references.
    const std::string escape = "../" + outside.path().filename().string() + "/secret";

    const struct {
        const char* name;
        std::string resource;
        std::string type;
        std::optional<std::string> found;
    } cases[] = {
        {"name and type", "main", "jsbundle", "main.jsbundle"},
        {"name alone", "README", "", "README"},
        {"missing resource", "main", "js", std::nullopt},
        {"empty name", "", "jsbundle", std::nullopt},
        {"name reaching outside", escape, "txt", std::nullopt},
        {"parent folder", "..", "", std::nullopt},
        {"type with a separator", "main", "jsbundle/x", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto path = bundle.pathForResource(c.resource, c.type);
        EXPECT_EQ(path.has_value(), c.found.has_value()) << c.name;
        if (path && c.found) {
            EXPECT_EQ(*path, folder.path() / *c.found) << c.name;
        }
    }
    // URLForResource gives the file URL of the path that pathForResource finds, and nothing when
    // that resource is absent.
    EXPECT_EQ(bundle.URLForResource("main", "jsbundle"), URL::fileURLWithPath(folder.path() / "main.jsbundle"));
    EXPECT_FALSE(bundle.URLForResource("missing", "jsbundle"));
}

// Info.plist is written only after a first lookup has found nothing, so the bundle must not keep
// that earlier miss.
TEST_F(BundleResources, ReadsItsInfoDictionaryOrNoneWhenItHasNone) {
    EXPECT_FALSE(bundle.infoDictionary());
    EXPECT_FALSE(bundle.objectForInfoDictionaryKey("CFBundleName"));
    folder.write("Info.plist", "<plist><dict><key>CFBundleName</key><string>Marbletoft</string></dict></plist>");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleName"), Value::text("Marbletoft"));
    EXPECT_FALSE(bundle.objectForInfoDictionaryKey("CFBundleVersion"));
}

// The main bundle is "<executable name>.app" in the executable's folder, found through
// /proc/self/exe. An override redirects it only for its own scope, and the original is back once
// the override is destroyed.
TEST(MainBundle, IsTheFolderBesideTheExecutableNamedAfterItUnlessATestPointsItElsewhere) {
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path beside = executable.parent_path() / (executable.filename().string() + ".app");
    EXPECT_EQ(Bundle::main().bundlePath(), beside);
    {
        harness::TemporaryFolder folder;
        folder.write("main.jsbundle", "bundle");
        Bundle::ScopedMainBundleOverride override(folder.path());
        EXPECT_EQ(Bundle::main().bundlePath(), folder.path());
        EXPECT_TRUE(Bundle::main().URLForResource("main", "jsbundle"));
    }
    EXPECT_EQ(Bundle::main().bundlePath(), beside);
}
