// Native view components as the host mounts them: registered by name, props parsed on the
// JavaScript thread, changes handed to the main thread in order without the JavaScript side
// waiting, and views recycled only when their component allows it.

#include "platform/host/ComponentRegistry.h"
#include "platform/host/JsError.h"
#include "platform/host/NativeViewTree.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::host::ComponentRegistry;
using platform::host::ComponentView;
using platform::host::JsError;
using platform::host::JsObject;
using platform::host::JsValue;
using platform::host::NativeViewTree;
using platform::host::Props;

namespace {

/// The values an update gave, as its props.
struct GivenProps : Props {
    JsObject given;
};

/// Records what the host tells it, as "update <given keys> after <previous keys or none>",
/// "finalize" and "drop".
class RecordingView : public ComponentView {
public:
    explicit RecordingView(bool recyclable) : recyclable_(recyclable) {}

    void updateProps(const std::shared_ptr<const Props>& props, const std::shared_ptr<const Props>& oldProps) override {
        auto keys = [](const std::shared_ptr<const Props>& p) {
            if (!p) return std::string("none");
            std::string text;
            for (const auto& [key, value] : static_cast<const GivenProps&>(*p).given.entries()) text += key;
            return text;
        };
        events.push_back("update " + keys(props) + " after " + keys(oldProps));
    }
    void finalizeUpdates() override { events.push_back("finalize"); }
    void prepareForRecycle() override { events.push_back("drop"); }
    bool shouldBeRecycled() const override { return recyclable_; }

    std::vector<std::string> events;

private:
    bool recyclable_;
};

platform::host::ComponentDescriptor recordingComponent(std::string name, bool recyclable) {
    return {
        .name = std::move(name),
        .parseProps = [](const JsObject& given, const std::shared_ptr<const Props>&) -> std::shared_ptr<const Props> {
            if (given.has("refused")) throw JsError("refused value");
            auto props = std::make_shared<GivenProps>();
            props->given = given;
            return props;
        },
        .makeView = [recyclable] { return std::make_shared<RecordingView>(recyclable); },
    };
}

const bool registered = ComponentRegistry::registerComponent(recordingComponent("Recycled", true)) &&
                        ComponentRegistry::registerComponent(recordingComponent("NeverRecycled", false));

class NativeViews : public testing::Test {
protected:
    NativeViewTree::Tag mount(std::string name, JsObject given) {
        return harness::onJavaScriptThread([&] { return tree.mount(name, given); });
    }
    void update(NativeViewTree::Tag tag, JsObject given) {
        harness::onJavaScriptThread([&] { tree.update(tag, given); });
    }
    void unmount(NativeViewTree::Tag tag) {
        harness::onJavaScriptThread([&] { tree.unmount(tag); });
    }
    std::shared_ptr<RecordingView> view(NativeViewTree::Tag tag) {
        harness::drainMainRunLoop();
        return std::dynamic_pointer_cast<RecordingView>(tree.viewWithTag(tag));
    }

    NativeViewTree tree;
};

} // namespace

TEST_F(NativeViews, ReachTheMainThreadInTheOrderTheJavaScriptSideMadeTheChanges) {
    ASSERT_TRUE(registered);
    // The JavaScript thread hands each change over without waiting: it finishes while the main
    // thread stands still here, and nothing is mounted until the main thread turns.
    const NativeViewTree::Tag tag =
        platform::host::JavaScriptThread::shared()
            .call([&] {
                const NativeViewTree::Tag mounted = tree.mount("Recycled", {{"a", JsValue::number(1)}});
                tree.update(mounted, {{"b", JsValue::number(2)}});
                return mounted;
            })
            .get();
    EXPECT_FALSE(tree.viewWithTag(tag));

    const auto mounted = view(tag);
    ASSERT_TRUE(mounted);
    EXPECT_EQ(mounted->events,
              (std::vector<std::string>{"update a after none", "finalize", "update b after a", "finalize"}));
}

TEST_F(NativeViews, RefuseAnUpdateWhoseValuesDoNotParseAndChangeNothing) {
    const NativeViewTree::Tag tag = mount("Recycled", {{"a", JsValue::number(1)}});
    EXPECT_THROW(update(tag, {{"refused", JsValue::null()}}), JsError);
    update(tag, {{"b", JsValue::number(2)}}); // measured against the last props that were taken
    EXPECT_EQ(view(tag)->events,
              (std::vector<std::string>{"update a after none", "finalize", "update b after a", "finalize"}));

    EXPECT_THROW(mount("Recycled", {{"refused", JsValue::null()}}), JsError);
    try {
        mount("Missing", {});
        ADD_FAILURE() << "an unknown component mounted";
    } catch (const JsError& error) {
        EXPECT_EQ(error.message(), "no native view component registered as 'Missing'");
    }
}

TEST_F(NativeViews, AreToldWhenDroppedAndServeAnotherMountOnlyWhenTheirComponentAllowsIt) {
    for (const auto& [component, recycled] : {std::pair{"Recycled", true}, std::pair{"NeverRecycled", false}}) {
        const NativeViewTree::Tag first = mount(component, {});
        const auto dropped = view(first);
        unmount(first);
        EXPECT_FALSE(view(first)) << component;
        EXPECT_EQ(dropped->events.back(), "drop") << component;

        const NativeViewTree::Tag second = mount(component, {{"a", JsValue::number(1)}});
        EXPECT_EQ(view(second) == dropped, recycled) << component;
        EXPECT_EQ(view(second)->events.back(), "finalize") << component;
    }
}
