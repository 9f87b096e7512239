#pragma once

// The sign-in button as the JavaScript side meets it: mounted and updated through the host's view
// tree on the JavaScript thread, its object reached through "hybridRef", its presses counted by
// JavaScript functions; and what the main thread then shows (container, SDK control, constraints).

#include "RururEvidurOvazoz/HybridGoogleSignInButton.h"
#include "RururEvidurOvazoz/generated/GoogleSignInButtonComponentView.h"
#include "platform/bridge/JavaScriptEntryPoints.h"
#include "platform/host/NativeViewTree.h"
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

namespace sign_in_button_testing {

using marbletoft::rurur_evidur_ovazoz::GoogleSignInButtonContainer;
using marbletoft::rurur_evidur_ovazoz::HybridGoogleSignInButton;
using platform::host::JsObject;
using platform::host::JsValue;
using platform::signin::SignInButton;
using platform::uikit::LayoutAttribute;
using platform::uikit::LayoutConstraint;

inline JsValue text(const char* value) { return JsValue::string(value); }

/// A JavaScript function that counts its calls and checks that they come on the JavaScript thread.
struct CountingFunction {
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> offThread = std::make_shared<std::atomic<int>>(0);
    JsValue function = JsValue::function([calls = calls, offThread = offThread](const std::vector<JsValue>&) {
        if (!platform::host::JavaScriptThread::shared().isCurrent()) ++*offThread;
        ++*calls;
        return JsValue::undefined();
    });
    /// The form in which view properties take functions.
    JsValue wrapped() const { return JsValue::object({{"f", function}}); }
    int count() const { return *calls; }
};

/// A "hybridRef" callback that keeps the object reference it is given, on the JavaScript thread.
struct ReferenceCatcher {
    struct Caught {
        std::mutex mutex;
        std::vector<JsValue> references;
    };
    std::shared_ptr<Caught> caught = std::make_shared<Caught>();
    JsValue wrapped =
        JsValue::object({{"f", JsValue::function([caught = caught](const std::vector<JsValue>& arguments) {
                              std::lock_guard lock(caught->mutex);
                              caught->references.push_back(arguments.empty() ? JsValue() : arguments[0]);
                              return JsValue::undefined();
                          })}});
    std::vector<JsValue> references() const {
        std::lock_guard lock(caught->mutex);
        return caught->references;
    }
    /// The references caught so far, which the catcher then no longer holds.
    std::vector<JsValue> take() {
        std::lock_guard lock(caught->mutex);
        return std::exchange(caught->references, {});
    }
};

class SignInButtonFixture : public testing::Test {
protected:
    /// Mounts the view (or another component) with `props` and lets the main thread apply them.
    void mount(JsObject props, std::string_view component = "GoogleSignInButton") {
        tag_ = harness::onJavaScriptThread([&] { return tree_.mount(component, props); });
        settle();
    }
    /// Hands `props` over and lets the main thread apply them.
    void update(JsObject props) {
        harness::onJavaScriptThread([&] { tree_.update(tag_, props); });
        settle();
    }
    /// The message of the JsError that the update throws, or "(no error)".
    std::string refusalOf(JsObject props) {
        try {
            update(std::move(props));
        } catch (const platform::host::JsError& error) {
            return error.message();
        }
        return "(no error)";
    }
    /// Runs what the main thread and the JavaScript thread have queued, until both are quiet.
    static void settle() {
        harness::drainMainRunLoop();
        harness::settleJavaScriptThread();
        harness::drainMainRunLoop();
    }

    std::shared_ptr<marbletoft::rurur_evidur_ovazoz::generated::GoogleSignInButtonComponentView> component() const {
        return std::dynamic_pointer_cast<marbletoft::rurur_evidur_ovazoz::generated::GoogleSignInButtonComponentView>(
            tree_.viewWithTag(tag_));
    }
    std::shared_ptr<HybridGoogleSignInButton> button() const {
        return std::dynamic_pointer_cast<HybridGoogleSignInButton>(component()->hybridView());
    }
    GoogleSignInButtonContainer& container() const { return *button()->container(); }
    SignInButton& control() const { return *container().signInButton(); }

    /// The active constraints that place the control horizontally (its width aside).
    std::vector<std::shared_ptr<LayoutConstraint>> horizontalPlacements() const {
        std::vector<std::shared_ptr<LayoutConstraint>> placements;
        for (const auto& constraint :
             control().constraintsAffectingLayoutForAxis(platform::uikit::LayoutAxis::Horizontal))
            if (constraint->firstAttribute() != LayoutAttribute::Width) placements.push_back(constraint);
        return placements;
    }

    platform::host::NativeViewTree tree_;
    platform::host::NativeViewTree::Tag tag_ = 0;
};

} // namespace sign_in_button_testing
