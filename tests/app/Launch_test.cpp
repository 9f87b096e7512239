/*
 * Tests the application's entry: class names known to the runtime, the built bundle's Info
 * dictionary, the executable run as a separate process, launch options passed to framework
 * subscribers, and host start-up when a scene connects. The Launch fixture registers two recording
 * subscribers. SceneConnection also launches first, so that a connecting scene finds the
 * delegate's factory. A scene connected through the shared application gets a SceneDelegate made
 * from the configured class name, which starts the host in a new key window and shapes the Mac
 * window. SceneSetUp covers the fatal stop when the application delegate cannot provide a host.
 */
#include "app/AppDelegate.h"
#include "app/ReactNativeDelegate.h"
#include "app/SceneDelegate.h"
#include "platform/diagnostics/Report.h"
#include "platform/modules/AppDelegateSubscriber.h"
#include "platform/modules/AppDependencyProvider.h"
#include "platform/modules/FrameworkHostFactory.h"
#include "platform/uikit/ApplicationMain.h"
#include "tests/app/AppTesting.h"
#include "tests/harness/ApplicationKit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

using app_test::connectWindowScene;
using app_test::rootViewOf;
using marbletoft::app::AppDelegate;
using marbletoft::app::ReactNativeDelegate;
using marbletoft::app::SceneDelegate;
using platform::foundation::Dictionary;
using platform::foundation::URL;
using platform::foundation::Value;
using platform::uikit::ClassRegistry;
using platform::uikit::Presence;
using platform::uikit::Size;
using platform::uikit::TitlebarTitleVisibility;
using platform::uikit::WindowScene;

namespace {

/// Records what the framework passes to its subscribers.
class RecordingSubscriber : public platform::modules::AppDelegateSubscriber {
public:
    void
    applicationDidFinishLaunchingWithOptions(platform::uikit::Application&,
                                             const std::optional<platform::uikit::LaunchOptions>& options) override {
        // Each launch's options are kept as received, with none recorded as nullopt, so tests can
        // compare them unchanged.
        launches.push_back(options);
    }
    void applicationOpenURL(platform::uikit::Application&, const platform::uikit::OpenURLContext& context) override {
        // URLs, user activities and shortcut items all go into one list, so a test can check their
        // order across kinds.
        opened.push_back(context.url.absoluteString());
    }
    void applicationContinueUserActivity(platform::uikit::Application&,
                                         const platform::uikit::UserActivity& activity) override {
        opened.push_back(activity.activityType);
    }
    void applicationPerformActionForShortcutItem(platform::uikit::Application&,
                                                 const platform::uikit::ShortcutItem& item) override {
        opened.push_back(item.type);
    }

    std::vector<std::optional<platform::uikit::LaunchOptions>> launches;
    std::vector<std::string> opened;
};

// Resolves the running test program through /proc/self/exe, which is specific to Linux. Two
// parent_path steps lead from <build>/tests/<program> up to <build>.
std::filesystem::path buildFolder() {
    // Test programs live in <build>/tests; the application and its bundle in <build>.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

} // namespace

// The registry name must equal the class name, and making an instance from that name must produce
// that class.
TEST(ProcessEntry, NamesTheClassesAtRunTimeAsTheRuntimeMakesThem) {
    EXPECT_EQ(ClassRegistry::nameOf<AppDelegate>(), "AppDelegate");
    EXPECT_TRUE(std::dynamic_pointer_cast<AppDelegate>(ClassRegistry::make(ClassRegistry::nameOf<AppDelegate>())));
    EXPECT_EQ(ClassRegistry::nameOf<SceneDelegate>(), "SceneDelegate");
    EXPECT_TRUE(std::dynamic_pointer_cast<SceneDelegate>(ClassRegistry::make("SceneDelegate")));
}

TEST(ProcessEntry, TheApplicationBundleNamesSceneDelegateForItsWindowScenesAndHoldsTheJavaScriptBundle) {
    const platform::foundation::Bundle bundle(buildFolder() / "Marbletoft.app");
    const std::optional<Dictionary> info = bundle.infoDictionary();
    ASSERT_TRUE(info) << bundle.bundlePath();
    // The window scene configuration read from Info must name SceneDelegate, the class the
    // registry makes by that name.
    const auto configuration = platform::uikit::windowSceneConfiguration(*info);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->delegateClassName, "SceneDelegate");
    EXPECT_TRUE(bundle.URLForResource("main", "jsbundle"));
}

TEST(ProcessEntry, RunsFromAnyFolderAndExitsWithZeroOnceStandardInputCloses) {
    // Changing to / shows that the program does not depend on the working directory. Input from
    // /dev/null reaches end of file at once, which must end the run.
    const std::string command = "cd / && '" + (buildFolder() / "Marbletoft").string() + "' </dev/null";
    FILE* process = popen(command.c_str(), "r");
    ASSERT_TRUE(process);
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), process)) output += buffer.data();
    const int status = pclose(process);
    // WEXITSTATUS is only meaningful after WIFEXITED, so a run ended by a signal fails here with
    // its output shown.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_EQ(output, "window: title hidden, no toolbar, minimum size 800 x 600\n");
}

class Launch : public harness::AppDelegateFixture {
protected:
    std::shared_ptr<RecordingSubscriber> first = std::make_shared<RecordingSubscriber>();
    std::shared_ptr<RecordingSubscriber> second = std::make_shared<RecordingSubscriber>();
    // Members are initialised in declaration order, so `first` and `second` exist before they are
    // added.
    platform::modules::AppDelegateSubscribers::Registration firstRegistration =
        platform::modules::AppDelegateSubscribers::add(first);
    platform::modules::AppDelegateSubscribers::Registration secondRegistration =
        platform::modules::AppDelegateSubscribers::add(second);
};

TEST_F(Launch, ForwardsTheLaunchOptionsUnchangedToEverySubscriberAndAnswersTrue) {
    const struct {
        const char* name;
        std::optional<platform::uikit::LaunchOptions> options;
    } cases[] = {
        {"no options", std::nullopt},
        {"empty options", Dictionary{}},
        {"options", Dictionary{{"UIApplicationLaunchOptionsURLKey", Value::text("marbletoft://chat/1")},
                               {"UIApplicationLaunchOptionsSourceApplicationKey", Value::text("com.example")}}},
    };
    // Each row uses a fresh AppDelegate and cleared records, so every subscriber must receive this
    // row's options exactly once and unchanged, and the call must return true.
    for (const auto& c : cases) {
        first->launches.clear();
        second->launches.clear();
        auto delegate = std::make_shared<AppDelegate>();
        EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(application(), c.options)) << c.name;
        EXPECT_EQ(first->launches, std::vector{c.options}) << c.name;
        EXPECT_EQ(second->launches, std::vector{c.options}) << c.name;
    }
}

TEST_F(Launch, KeepsTheDelegateAndTheFactoryButMakesNoWindowAndStartsNothing) {
    // Launching alone must make no window and connect no scene. The host starts only when a window
    // scene connects.
    ASSERT_TRUE(launch());
    EXPECT_FALSE(appDelegate->window());
    EXPECT_TRUE(application().connectedScenes().empty());

    const auto delegate = std::dynamic_pointer_cast<ReactNativeDelegate>(appDelegate->reactNativeDelegate());
    ASSERT_TRUE(delegate);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::modules::AppDependencyProvider>(delegate->dependencyProvider()));
    const auto factory =
        std::dynamic_pointer_cast<platform::modules::FrameworkHostFactory>(appDelegate->reactNativeFactory());
    ASSERT_TRUE(factory);
    // The factory's delegate must be the same object the application delegate exposes, and
    // factory() must return the same factory as reactNativeFactory().
    EXPECT_EQ(factory->delegate(), appDelegate->reactNativeDelegate());

    EXPECT_EQ(appDelegate->factory(), appDelegate->reactNativeFactory());
    EXPECT_EQ(appDelegate->rootModuleName(), "main");
}

class SceneConnection : public Launch {
protected:
    // Launches before every test, so that a connecting scene finds the delegate's factory.
    SceneConnection() { launch(); }

    /// The host runs in `window` with the root module "main" and the application's bundle.
    void expectHostStartedIn(const std::shared_ptr<platform::uikit::Window>& window, const std::string& caseName) {
        const auto rootView = rootViewOf(window);
        ASSERT_TRUE(rootView) << caseName;
        EXPECT_EQ(rootView->moduleName(), "main") << caseName;
        // No initial properties are passed, and the bundle is the main.jsbundle resource in
        // bundleFolder.
        EXPECT_FALSE(rootView->initialProperties()) << caseName;
        EXPECT_EQ(rootView->bundleURL(), URL::fileURLWithPath(bundleFolder.path() / "main.jsbundle")) << caseName;
        EXPECT_TRUE(window->isKeyWindow()) << caseName;
        EXPECT_FALSE(window->isHidden()) << caseName;
    }
};

// Title hidden, no toolbar and a minimum of 800 by 600 match the line the process test expects the
// executable to print. The maximum size stays unbounded.
TEST_F(SceneConnection, StartsTheHostInANewWindowWithMainAndGivesTheMacWindowItsShape) {
    const auto scene = connectWindowScene();

    const auto window = appDelegate->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(scene->windows(), std::vector{window});
    EXPECT_EQ(std::dynamic_pointer_cast<SceneDelegate>(scene->delegate())->window(), window);
    expectHostStartedIn(window, "mac window scene");
    EXPECT_FALSE(rootViewOf(window)->launchOptions());

    EXPECT_EQ(scene->titlebar()->titleVisibility(), TitlebarTitleVisibility::Hidden);
    EXPECT_FALSE(scene->titlebar()->toolbar());
    EXPECT_EQ(scene->sizeRestrictions()->minimumSize(), (Size{800.0, 600.0}));
    EXPECT_EQ(scene->sizeRestrictions()->maximumSize(), Size::unbounded());
}

// The first feature is the title bar and the second the size restrictions, judged by the row
// names. A maximum of 1600 by 1200 set before connection must survive, because only the minimum is
// set.
TEST_F(SceneConnection, ShapesWhatTheWindowSceneHasEachPartIndependentlyAndNeverItsMaximumSize) {
    const struct {
        const char* name;
        platform::uikit::WindowSceneFeatures features;
    } cases[] = {
        {"title bar and size restrictions", {Presence::Present, Presence::Present}},
        {"no title bar", {Presence::Absent, Presence::Present}},
        {"no size restrictions", {Presence::Present, Presence::Absent}},
        {"neither", {Presence::Absent, Presence::Absent}},
    };
    for (const auto& c : cases) {
        auto session = std::make_shared<platform::uikit::SceneSession>(
            platform::uikit::SceneConfiguration{.name = "Default Configuration", .delegateClassName = "SceneDelegate"});
        auto scene = std::make_shared<WindowScene>(std::move(session), c.features);
        if (auto restrictions = scene->sizeRestrictions()) restrictions->setMaximumSize({1600, 1200});
        application().connectScene(scene, {});

        expectHostStartedIn(appDelegate->window(), c.name);
        if (const auto titlebar = scene->titlebar()) {
            EXPECT_EQ(titlebar->titleVisibility(), TitlebarTitleVisibility::Hidden) << c.name;
            EXPECT_FALSE(titlebar->toolbar()) << c.name;
        }
        if (const auto restrictions = scene->sizeRestrictions()) {
            EXPECT_EQ(restrictions->minimumSize(), (Size{800.0, 600.0})) << c.name;
            EXPECT_EQ(restrictions->maximumSize(), (Size{1600, 1200})) << c.name;
        }
    }
}

// A plain Scene in another role still gets a SceneDelegate, but that delegate must make no window
// and leave the application without a key window.
TEST_F(SceneConnection, ASceneThatIsNotAWindowSceneGetsNeitherHostNorWindow) {
    auto session = std::make_shared<platform::uikit::SceneSession>(platform::uikit::SceneConfiguration{
        .name = "Other", .role = "OtherRole", .delegateClassName = "SceneDelegate"});
    auto scene = std::make_shared<platform::uikit::Scene>(std::move(session));
    application().connectScene(scene, {});

    EXPECT_FALSE(appDelegate->window());
    EXPECT_FALSE(std::dynamic_pointer_cast<SceneDelegate>(scene->delegate())->window());
    EXPECT_FALSE(application().keyWindow());
}

// The application delegate holds only the latest window. The first window keeps the host it
// started with.
TEST_F(SceneConnection, AFurtherWindowSceneReplacesTheWindowAndStartsTheHostAgainInIt) {
    const auto firstScene = connectWindowScene();
    const auto firstWindow = appDelegate->window();
    const auto secondScene = connectWindowScene();
    const auto secondWindow = appDelegate->window();

    ASSERT_TRUE(secondWindow);
    EXPECT_NE(secondWindow, firstWindow);
    EXPECT_EQ(secondScene->windows(), std::vector{secondWindow});
    expectHostStartedIn(secondWindow, "second window");
    EXPECT_EQ(rootViewOf(firstWindow)->moduleName(), "main") << "the first window keeps its host";
    EXPECT_EQ(secondScene->sizeRestrictions()->minimumSize(), (Size{800.0, 600.0}));
}

// Each opening item is folded into the host's launch options under its own key, and is also passed
// to the framework's subscribers in the order URL, activity, shortcut.
TEST_F(SceneConnection, HandsWhatTheSceneWasOpenedWithToTheHostAndTheFramework) {
    platform::uikit::SceneConnectionOptions options;
    options.urlContexts.push_back({.url = *URL::fromString("marbletoft://chat/7"), .sourceApplication = std::nullopt});
    options.userActivities.push_back(
        {.activityType = "com.marbletoft.chat", .webpageURL = std::nullopt, .userInfo = {}});
    options.shortcutItem = platform::uikit::ShortcutItem{.type = "new-chat", .localizedTitle = "New Chat"};
    connectWindowScene({}, options);

    const auto rootView = rootViewOf(appDelegate->window());
    ASSERT_TRUE(rootView);
    EXPECT_EQ(rootView->launchOptions(),
              (Dictionary{{"UIApplicationLaunchOptionsURLKey", Value::text("marbletoft://chat/7")},
                          {"UIApplicationLaunchOptionsUserActivityTypeKey", Value::text("com.marbletoft.chat")},
                          {"UIApplicationLaunchOptionsShortcutItemKey", Value::text("new-chat")}}));
    EXPECT_EQ(first->opened, (std::vector<std::string>{"marbletoft://chat/7", "com.marbletoft.chat", "new-chat"}));
}

namespace {

// An application delegate and responder that does not derive from AppDelegateBase.
class DelegateOfAnotherKind : public platform::uikit::Responder, public platform::uikit::ApplicationDelegate {};
class BaseWithoutProvider : public platform::modules::AppDelegateBase {};

} // namespace

// Each row is one way the application delegate fails to give a host: the wrong base, no
// HostFactoryProvider, or an AppDelegate with no factory because it never launched. Connection
// must raise FatalStop, record the matching report and leave the scene and its delegate without a
// window.
TEST(SceneSetUp, StopsTheProcessWhenTheApplicationDelegateCannotProvideTheHost) {
    const struct {
        const char* name;
        std::shared_ptr<platform::uikit::ApplicationDelegate> delegate;
        const char* report;
    } cases[] = {
        {"delegate not of the framework's base", std::make_shared<DelegateOfAnotherKind>(),
         "the application delegate must derive from AppDelegateBase"},
        {"delegate without the provider interface", std::make_shared<BaseWithoutProvider>(),
         "the application delegate must implement HostFactoryProvider"},
        {"delegate without a factory (not launched)", std::make_shared<AppDelegate>(),
         "the application delegate gives no host factory"},
    };
    auto& application = platform::uikit::Application::shared();
    for (const auto& c : cases) {
        platform::diagnostics::ReportCapture capture;
        application.setDelegate(c.delegate);
        auto scene = WindowScene::make();
        auto sceneDelegate = std::make_shared<SceneDelegate>();
        EXPECT_THROW(sceneDelegate->sceneWillConnectToSession(scene, scene->session(), {}),
                     platform::diagnostics::FatalStop)
            << c.name;
        EXPECT_TRUE(capture.contains(c.report)) << c.name;
        EXPECT_TRUE(scene->windows().empty()) << c.name;
        EXPECT_FALSE(sceneDelegate->window()) << c.name;
    }
    // Clears the shared application's delegate, so later tests do not find this loop's last one.
    application.setDelegate(nullptr);
}
