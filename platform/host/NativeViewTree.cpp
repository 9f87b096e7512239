/*
 * Splits the view tree between threads: the JavaScript thread keeps each tag's component and
 * current props, while the views and recycle pools live in main-thread state reached only by
 * blocks queued on the main queue. Each mutating call checks and updates its own map at once and
 * queues the view work, so a tag exists before its view does and viewWithTag answers null in
 * between.
 */
#include "platform/host/NativeViewTree.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainThreadChecker.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/host/JsError.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::host {

// Shared with the queued blocks, which keep it alive even after the tree itself is destroyed.
struct NativeViewTree::MainThreadViews {
    std::map<Tag, std::shared_ptr<ComponentView>> byTag;
    std::map<std::string, std::vector<std::shared_ptr<ComponentView>>, std::less<>> recycled;

    std::shared_ptr<ComponentView> find(Tag tag) const {
        const auto found = byTag.find(tag);
        return found == byTag.end() ? nullptr : found->second;
    }

    /// A recycled view of the component, or a new one.
    std::shared_ptr<ComponentView> take(const ComponentDescriptor& descriptor) {
        auto& pool = recycled[descriptor.name];
        // An empty pool falls back to the descriptor's factory, which may answer null.
        if (pool.empty()) return descriptor.makeView();
        std::shared_ptr<ComponentView> view = std::move(pool.back());
        pool.pop_back();
        return view;
    }
};

NativeViewTree::NativeViewTree() : views_(std::make_shared<MainThreadViews>()) {}

NativeViewTree::Tag NativeViewTree::mount(std::string_view component, const JsObject& given) {
    JavaScriptThread::requireCurrent("NativeViewTree::mount()");
    std::optional<ComponentDescriptor> descriptor = ComponentRegistry::find(component);
    if (!descriptor) throw JsError("no native view component registered as '" + std::string(component) + "'");
    std::shared_ptr<const Props> props = descriptor->parseProps(given, nullptr);
    const Tag tag = nextTag_++;
    // Recorded before the view exists, so an update or unmount right after mount already finds the
    // tag.
    mounted_.emplace(tag, Mounted{*descriptor, props});
    dispatch::MainQueue::async([views = views_, descriptor = *descriptor, tag, props] {
        std::shared_ptr<ComponentView> view = views->take(descriptor);
        if (!view) return; // the component could not make one, and said so
        views->byTag[tag] = view;
        view->updateProps(props, nullptr);
        view->finalizeUpdates();
    });
    return tag;
}

void NativeViewTree::update(Tag tag, const JsObject& given) {
    JavaScriptThread::requireCurrent("NativeViewTree::update()");
    const auto found = mounted_.find(tag);
    if (found == mounted_.end()) throw JsError("no native view mounted as " + std::to_string(tag));
    Mounted& mounted = found->second;
    // Parsing against the current props keeps the values of left-out keys; if it throws, the
    // stored props stay unchanged.
    std::shared_ptr<const Props> props = mounted.descriptor.parseProps(given, mounted.props);
    std::shared_ptr<const Props> oldProps = std::exchange(mounted.props, props);
    dispatch::MainQueue::async([views = views_, tag, props, oldProps] {
        const std::shared_ptr<ComponentView> view = views->find(tag);
        // No view under the tag when the component could not make one.
        if (!view) return;
        view->updateProps(props, oldProps);
        view->finalizeUpdates();
    });
}

void NativeViewTree::unmount(Tag tag) {
    JavaScriptThread::requireCurrent("NativeViewTree::unmount()");
    const auto found = mounted_.find(tag);
    if (found == mounted_.end()) throw JsError("no native view mounted as " + std::to_string(tag));
    std::string name = found->second.descriptor.name;
    // Erased now, so a second unmount of the tag throws even before the main thread has dropped
    // the view.
    mounted_.erase(found);
    dispatch::MainQueue::async([views = views_, tag, name = std::move(name)] {
        std::shared_ptr<ComponentView> view = views->find(tag);
        if (!view) return;
        views->byTag.erase(tag);
        view->prepareForRecycle();
        // A view that declines recycling is released when the block ends, unless something else
        // still holds it.
        if (view->shouldBeRecycled()) views->recycled[name].push_back(std::move(view));
    });
}

std::shared_ptr<ComponentView> NativeViewTree::viewWithTag(Tag tag) const {
    // byTag is read and written only on the main thread.
    dispatch::requireMainThread("NativeViewTree::viewWithTag()");
    return views_->find(tag);
}

} // namespace platform::host
