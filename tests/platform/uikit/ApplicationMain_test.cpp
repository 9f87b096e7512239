/*
 * Tests application start-up. A class registry makes delegate objects by name. The window scene
 * configuration is read from the Info.plist's scene manifest. Launching makes the named
 * application delegate, builds the menu and connects a window scene whose delegate class the
 * manifest names, with a fatal report when any of these steps fails. Launch tests write Info.plist
 * into a temporary folder installed as the main bundle, on top of a fixture from the UIKit testing
 * header. A last test checks the text description of a window scene's shape.
 */
#include "platform/diagnostics/Report.h"
#include "platform/foundation/Bundle.h"
#include "platform/uikit/ApplicationMain.h"
#include "platform/uikit/Window.h"
#include "tests/harness/TemporaryFolder.h"
#include "tests/platform/uikit/UIKitTesting.h"

#include <gtest/gtest.h>

using namespace platform::uikit;
using platform::foundation::Dictionary;
using platform::foundation::Value;

// In the folder's named namespace, not an unnamed one: the class registry's names of these classes
// are checked, qualified.
namespace uikit_test {

// Never registered, so the registry can name it but cannot make it.
class Unregistered : public Object {};

// Records the options of each launch and counts menu builds, returning true so launching goes on.
class LaunchRecordingDelegate : public Responder, public ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(Application&, const std::optional<LaunchOptions>& options) override {
        launches.push_back(options);
        return true;
    }
    void buildMenuWithBuilder(MenuBuilder&) override { ++menuBuilds; }

    std::vector<std::optional<LaunchOptions>> launches;
    int menuBuilds = 0;
};

// Records the scene, the session and the scene's activation state at the moment of connection, so
// tests can check what connecting passed and when.
class ConnectionRecordingSceneDelegate : public Object, public SceneDelegate {
public:
    void sceneWillConnectToSession(const std::shared_ptr<Scene>& scene, const std::shared_ptr<SceneSession>& session,
                                   const SceneConnectionOptions&) override {
        connectedScene = scene;
        stateWhileConnecting = scene->activationState();
        sessionGiven = session;
    }
    /// Weak, as a delegate holds its scene: the scene holds its delegate.
    std::weak_ptr<Scene> connectedScene;
    std::shared_ptr<SceneSession> sessionGiven;
    SceneActivationState stateWhileConnecting = SceneActivationState::Unattached;
};

// Registered under an explicit name, which both the registry and nameOf report.
const RegisteredClass appDelegateClass = ClassRegistry::registerClass<LaunchRecordingDelegate>("TestAppDelegate");
// Registered without a name, so the registry uses the qualified C++ name
// "uikit_test::ConnectionRecordingSceneDelegate".
const RegisteredClass sceneDelegateClass = ClassRegistry::registerClass<ConnectionRecordingSceneDelegate>();

// Builds a minimal Info.plist with bundle name "Tester" and one application-role scene
// configuration that names the given delegate class.
std::string infoPlist(const std::string& sceneDelegateClassName) {
    return "<plist><dict><key>CFBundleName</key><string>Tester</string>"
           "<key>UIApplicationSceneManifest</key><dict><key>UISceneConfigurations</key><dict>"
           "<key>UIWindowSceneSessionRoleApplication</key><array><dict>"
           "<key>UISceneConfigurationName</key><string>Default Configuration</string>"
           "<key>UISceneDelegateClassName</key><string>" +
           sceneDelegateClassName + "</string></dict></array></dict></dict></dict></plist>";
}

} // namespace uikit_test

using namespace uikit_test;

TEST(ClassRegistry, MakesClassesByNameAndNamesThemAtRunTime) {
    EXPECT_EQ(appDelegateClass.name, "TestAppDelegate");
    EXPECT_EQ(ClassRegistry::nameOf<LaunchRecordingDelegate>(), "TestAppDelegate");
    EXPECT_TRUE(std::dynamic_pointer_cast<LaunchRecordingDelegate>(ClassRegistry::make("TestAppDelegate")));

    EXPECT_EQ(sceneDelegateClass.name, "uikit_test::ConnectionRecordingSceneDelegate") << "qualified when unnamed";
    EXPECT_TRUE(ClassRegistry::make("uikit_test::ConnectionRecordingSceneDelegate"));
    // Only the qualified name is registered, so the bare class name makes nothing.
    EXPECT_FALSE(ClassRegistry::make("ConnectionRecordingSceneDelegate"));

    // nameOf gives the qualified name even for a class that was never registered.
    EXPECT_EQ(ClassRegistry::nameOf<Unregistered>(), "uikit_test::Unregistered");
    EXPECT_FALSE(ClassRegistry::make("uikit_test::Unregistered"));
    EXPECT_FALSE(ClassRegistry::make(""));

    platform::diagnostics::ReportCapture capture;
    EXPECT_THROW(ClassRegistry::registerClass<Unregistered>("TestAppDelegate"), platform::diagnostics::FatalStop);
    EXPECT_TRUE(capture.contains("a class is already registered as 'TestAppDelegate'"));
    EXPECT_TRUE(std::dynamic_pointer_cast<LaunchRecordingDelegate>(ClassRegistry::make("TestAppDelegate")));
}

TEST(SceneConfiguration, IsReadFromTheInfoPlistsSceneManifest) {
    // entry and forRole build the nested manifest one level at a time, so each case can break it
    // at a chosen depth.
    const auto entry = [](Value configurations) {
        return Dictionary{
            {"UIApplicationSceneManifest", Value::dictionary({{"UISceneConfigurations", std::move(configurations)}})}};
    };
    const auto forRole = [](Value list) {
        return Value::dictionary({{"UIWindowSceneSessionRoleApplication", std::move(list)}});
    };
    const Value named = Value::dictionary({{"UISceneConfigurationName", Value::text("Main")},
                                           {"UISceneDelegateClassName", Value::text("SceneDelegate")}});
    const struct {
        const char* name;
        Dictionary info;
        std::optional<std::string> expectedDelegate; // the configuration's delegate class, when there is one
        bool found;
    } cases[] = {
        {"named delegate", entry(forRole(Value::array({named}))), "SceneDelegate", true},
        {"first of several", entry(forRole(Value::array({named, Value::dictionary({})}))), "SceneDelegate", true},
        {"without a delegate class", entry(forRole(Value::array({Value::dictionary({})}))), std::nullopt, true},
        {"no manifest", Dictionary{}, std::nullopt, false},
        {"no configurations for the role", entry(Value::dictionary({})), std::nullopt, false},
        {"empty list", entry(forRole(Value::array({}))), std::nullopt, false},
        {"list of texts", entry(forRole(Value::array({Value::text("SceneDelegate")}))), std::nullopt, false},
        {"configurations of the wrong kind", entry(Value::text("SceneDelegate")), std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto configuration = windowSceneConfiguration(c.info);
        ASSERT_EQ(configuration.has_value(), c.found) << c.name;
        if (configuration) {
            EXPECT_EQ(configuration->delegateClassName, c.expectedDelegate) << c.name;
            EXPECT_EQ(configuration->role, windowApplicationSessionRole) << c.name;
        }
    }
}

// Members are built in declaration order, so the folder exists before the main bundle override
// points at it, and it is destroyed after the override.
class ApplicationLaunch : public uikit_test::ApplicationResetFixture {
protected:
    harness::TemporaryFolder bundle;
    platform::foundation::ScopedMainBundleOverride mainBundle{bundle.path()};
};

TEST_F(ApplicationLaunch, LaunchesTheNamedDelegateBuildsTheMenuAndConnectsTheConfiguredWindowScene) {
    bundle.write("Info.plist", infoPlist(sceneDelegateClass.name));
    const std::shared_ptr<WindowScene> scene = launchApplication("TestAppDelegate");
    ASSERT_TRUE(scene);

    const auto delegate = std::dynamic_pointer_cast<LaunchRecordingDelegate>(application().delegate());
    ASSERT_TRUE(delegate);
    // A launch with no options passes none: exactly one launch, with an empty optional.
    EXPECT_EQ(delegate->launches, std::vector<std::optional<LaunchOptions>>{std::nullopt});
    EXPECT_EQ(delegate->menuBuilds, 1);
    // The first menu takes its title from CFBundleName in the written Info.plist.
    EXPECT_EQ(application().mainMenu()->children().front()->title(), "Tester");

    EXPECT_EQ(application().connectedScenes(), std::vector<std::shared_ptr<Scene>>{scene});
    const auto sceneDelegate = std::dynamic_pointer_cast<ConnectionRecordingSceneDelegate>(scene->delegate());
    ASSERT_TRUE(sceneDelegate);
    EXPECT_EQ(sceneDelegate->connectedScene.lock(), scene);
    EXPECT_EQ(sceneDelegate->sessionGiven, scene->session());
    // The delegate sees the scene as foreground-inactive while connecting, and launching then
    // makes it active.
    EXPECT_EQ(sceneDelegate->stateWhileConnecting, SceneActivationState::ForegroundInactive);
    EXPECT_EQ(scene->activationState(), SceneActivationState::ForegroundActive);
    EXPECT_TRUE(scene->titlebar()) << "a Mac window scene";
    EXPECT_TRUE(scene->sizeRestrictions());
}

TEST_F(ApplicationLaunch, StopsWithAClearErrorWhenItCannotStart) {
    const struct {
        const char* name;
        std::optional<std::string> infoPlist;
        std::string delegateClass;
        const char* report;
    } cases[] = {
        {"unknown application delegate", infoPlist(sceneDelegateClass.name), "NoSuchDelegate",
         "'NoSuchDelegate' is no application delegate class"},
        {"a class that is no application delegate", infoPlist(sceneDelegateClass.name), sceneDelegateClass.name,
         "is no application delegate class"},
        {"no Info.plist", std::nullopt, "TestAppDelegate", "describes no window scene"},
        {"no scene manifest", "<plist><dict/></plist>", "TestAppDelegate", "describes no window scene"},
        {"unknown scene delegate", infoPlist("NoSuchSceneDelegate"), "TestAppDelegate",
         "names 'NoSuchSceneDelegate', which is no scene delegate class"},
    };
    for (const auto& c : cases) {
        // Removing the previous case's file makes the "no Info.plist" case truly have none; a file
        // is written only when the case gives one.
        std::filesystem::remove(bundle.path() / "Info.plist");
        if (c.infoPlist) bundle.write("Info.plist", *c.infoPlist);
        platform::diagnostics::ReportCapture capture;
        std::shared_ptr<WindowScene> scene;
        EXPECT_THROW(scene = launchApplication(c.delegateClass), platform::diagnostics::FatalStop) << c.name;
        EXPECT_TRUE(capture.contains(c.report)) << c.name;
        EXPECT_FALSE(scene) << c.name;
        EXPECT_TRUE(application().connectedScenes().empty()) << c.name;
        // Clears scenes and the delegate so the next case starts from an application with neither.
        application().disconnectAllScenesForTesting();
        application().setDelegate(nullptr);
    }
}

// A scene that already has a delegate keeps it on connection instead of getting one made from the
// session's class name, and that delegate still receives the connection call.
TEST_F(ApplicationLaunch, ConnectingKeepsADelegateTheSceneAlreadyHas) {
    auto session =
        std::make_shared<SceneSession>(SceneConfiguration{.name = "x", .delegateClassName = sceneDelegateClass.name});
    auto scene = std::make_shared<WindowScene>(session, WindowSceneFeatures{});
    auto own = std::make_shared<ConnectionRecordingSceneDelegate>();
    scene->setDelegate(own);
    application().connectScene(scene, {});
    EXPECT_EQ(scene->delegate(), own);
    EXPECT_EQ(own->connectedScene.lock(), scene);
}

// The description names title visibility, toolbar and minimum size, omitting the parts a scene
// lacks. In make's two presences, the first is the title bar and the second the size restrictions,
// as the "no title bar" case shows.
TEST(WindowSceneDescription, SaysWhatTheWindowLooksLike) {
    const auto shaped = WindowScene::make();
    shaped->titlebar()->setTitleVisibility(TitlebarTitleVisibility::Hidden);
    shaped->titlebar()->setToolbar(nullptr);
    shaped->sizeRestrictions()->setMinimumSize({800, 600});
    const struct {
        const char* name;
        std::shared_ptr<WindowScene> scene;
        const char* expected;
    } cases[] = {
        {"as made", WindowScene::make(), "window: title visible, toolbar, minimum size 0 x 0"},
        {"shaped", shaped, "window: title hidden, no toolbar, minimum size 800 x 600"},
        {"no title bar", WindowScene::make({Presence::Absent, Presence::Present}), "window: minimum size 0 x 0"},
        {"neither", WindowScene::make({Presence::Absent, Presence::Absent}), "window:"},
    };
    for (const auto& c : cases) EXPECT_EQ(describeWindowScene(*c.scene), c.expected) << c.name;
}
