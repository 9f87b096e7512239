/*
 * Implements the native object behind the Sample interface. Every method first appends its name
 * and arguments to reached, so the record exists even when the method then throws. fetch and
 * lookUp throw notConfigured until configure has stored settings. After that, each returns a
 * promise whose task parks a continuation in results or items until the test takes it with next
 * and resumes it. ping resolves at once, drop rejects only for an empty id, and current answers
 * currentItem.
 */
#include "tests/platform/bridge/SampleObject.h"

#include "platform/bridge/HybridObjectRegistry.h"
#include "platform/concurrency/Executor.h"

namespace bridge_test {

using platform::bridge::Promise;
using platform::concurrency::CheckedContinuation;
using platform::concurrency::onMainActor;
using platform::concurrency::Task;
using platform::concurrency::withCheckedContinuation;

namespace {
const bool registered = platform::bridge::HybridObjectRegistry::registerConstructor(
    kSampleObjectName, [] { return std::make_shared<SampleObject>(); });

/// On the main actor, waits until the test releases the continuation held in `held`.
template <class T>
Task<T> waitOnMainActor(std::string label, Held<T>& held) {
    // Parks the continuation only once on the main actor, so it appears when the test pumps the
    // main run loop; the resumed value becomes the task's result.
    co_await onMainActor();
    co_return co_await withCheckedContinuation<T>(
        std::move(label), [&held](CheckedContinuation<T> continuation) { held.hold(std::move(continuation)); });
}
} // namespace

std::shared_ptr<SampleObject> SampleObject::self() {
    return std::static_pointer_cast<SampleObject>(shared_from_this());
}

void SampleObject::guard() const {
    if (!configured) throw SampleError("notConfigured");
}

void SampleObject::configure(const Settings& settings) {
    reached.push_back("configure");
    // Rethrown before storing, so a failing configure leaves configured unchanged.
    if (configureFailure) std::rethrow_exception(configureFailure);
    configured = settings;
}

SampleObject::PromisePtr<void> SampleObject::ping(std::optional<bool> loud) {
    reached.push_back(std::string("ping ") + (loud ? (*loud ? "true" : "false") : "absent"));
    return Promise<void>::resolved();
}

SampleObject::PromisePtr<Result> SampleObject::fetch() {
    reached.push_back("fetch");
    guard();
    // The task holds a shared pointer to the object, so the object lives until the test releases
    // the task.
    return Promise<Result>::async([self = self()] { return waitOnMainActor("fetch", self->results); });
}

SampleObject::PromisePtr<Item> SampleObject::lookUp(const std::vector<std::string>& ids) {
    std::string entry = "lookUp";
    for (const std::string& id : ids) entry += " " + id;
    reached.push_back(entry);
    guard();
    return Promise<Item>::async([self = self()] { return waitOnMainActor("lookUp", self->items); });
}

// Unguarded, and its task holds nothing of the object.
SampleObject::PromisePtr<void> SampleObject::drop(const std::string& id) {
    reached.push_back("drop " + id);
    return Promise<void>::async([id]() -> Task<> {
        co_await onMainActor();
        if (id.empty()) throw SampleError("notFound(\"no id\")");
    });
}

platform::bridge::Nullable<Item> SampleObject::current() {
    reached.push_back("current");
    return currentItem;
}

} // namespace bridge_test
