#pragma once

// What the tests of the sign-in button share, its own and the stress tests: the button as the
// JavaScript side meets it, mounted and updated through the host's view tree on the JavaScript
// thread, its object reached through "hybridRef", its presses counted by JavaScript functions; and
// what the main thread then shows (container, SDK control, constraints).

#include "RururEvidurOvazoz/HybridGoogleSignInButton.h"
#include "RururEvidurOvazoz/generated/GoogleSignInButtonComponentView.h"
#include "platform/bridge/JavaScriptEntryPoints.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/host/JsError.h"
#include "platform/host/JsValue.h"
#include "platform/host/NativeViewTree.h"
#include "platform/signin/SignInButton.h"
#include "platform/uikit/LayoutConstraint.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace harness {

/// A JavaScript function that counts its calls and checks that they come on the JavaScript thread.
struct CountingFunction {
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> offThread = std::make_shared<std::atomic<int>>(0);
    platform::host::JsValue function = platform::host::JsValue::function(
        [calls = calls, offThread = offThread](const std::vector<platform::host::JsValue>&) {
            if (!platform::host::JavaScriptThread::shared().isCurrent()) ++*offThread;
            ++*calls;
            return platform::host::JsValue::undefined();
        });
    /// The form in which view properties take functions.
    platform::host::JsValue wrapped() const { return platform::host::JsValue::object({{"f", function}}); }
    int count() const { return *calls; }
};

/// A "hybridRef" callback that keeps the object reference it is given, on the JavaScript thread.
struct ReferenceCatcher {
    struct Caught {
        std::mutex mutex;
        std::vector<platform::host::JsValue> references;
    };
    std::shared_ptr<Caught> caught = std::make_shared<Caught>();
    platform::host::JsValue wrapped = platform::host::JsValue::object(
        {{"f",
          platform::host::JsValue::function([caught = caught](const std::vector<platform::host::JsValue>& arguments) {
              std::lock_guard lock(caught->mutex);
              caught->references.push_back(arguments.empty() ? platform::host::JsValue() : arguments[0]);
              return platform::host::JsValue::undefined();
          })}});
    std::vector<platform::host::JsValue> references() const {
        std::lock_guard lock(caught->mutex);
        return caught->references;
    }
    /// The references caught so far, which the catcher then no longer holds.
    std::vector<platform::host::JsValue> take() {
        std::lock_guard lock(caught->mutex);
        return std::exchange(caught->references, {});
    }
};

class SignInButtonFixture : public testing::Test {
protected:
    /// Mounts the view (or another component) with `props` and lets the main thread apply them.
    void mount(platform::host::JsObject props, std::string_view component = "GoogleSignInButton") {
        tag_ = onJavaScriptThread([&] { return tree_.mount(component, props); });
        settle();
    }
    /// Hands `props` over and lets the main thread apply them.
    void update(platform::host::JsObject props) {
        onJavaScriptThread([&] { tree_.update(tag_, props); });
        settle();
    }
    /// The message of the JsError that the update throws, or "(no error)".
    std::string refusalOf(platform::host::JsObject props) {
        try {
            update(std::move(props));
        } catch (const platform::host::JsError& error) {
            return error.message();
        }
        return "(no error)";
    }
    /// Runs what the main thread and the JavaScript thread have queued, until both are quiet.
    static void settle() {
        drainMainRunLoop();
        settleJavaScriptThread();
        drainMainRunLoop();
    }

    std::shared_ptr<marbletoft::rurur_evidur_ovazoz::generated::GoogleSignInButtonComponentView> component() const {
        return std::dynamic_pointer_cast<marbletoft::rurur_evidur_ovazoz::generated::GoogleSignInButtonComponentView>(
            tree_.viewWithTag(tag_));
    }
    std::shared_ptr<marbletoft::rurur_evidur_ovazoz::HybridGoogleSignInButton> button() const {
        return std::dynamic_pointer_cast<marbletoft::rurur_evidur_ovazoz::HybridGoogleSignInButton>(
            component()->hybridView());
    }
    marbletoft::rurur_evidur_ovazoz::GoogleSignInButtonContainer& container() const { return *button()->container(); }
    platform::signin::SignInButton& control() const { return *container().signInButton(); }

    /// The active constraints that place the control horizontally (its width aside).
    std::vector<std::shared_ptr<platform::uikit::LayoutConstraint>> horizontalPlacements() const {
        std::vector<std::shared_ptr<platform::uikit::LayoutConstraint>> placements;
        for (const auto& constraint :
             control().constraintsAffectingLayoutForAxis(platform::uikit::LayoutAxis::Horizontal))
            if (constraint->firstAttribute() != platform::uikit::LayoutAttribute::Width)
                placements.push_back(constraint);
        return placements;
    }

    platform::host::NativeViewTree tree_;
    platform::host::NativeViewTree::Tag tag_ = 0;
};

} // namespace harness
