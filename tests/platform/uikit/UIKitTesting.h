#pragma once

// What the UIKit stand-in's tests share: a responder that records the actions it takes, and a
// fixture that leaves the one application as it found it (no delegate, no scenes, no key window).

#include "platform/uikit/Application.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace uikit_test {

/// Takes the actions named in `selectors` and records each one it is sent, with its sender.
template <class Base = platform::uikit::Responder>
class RecordingResponder : public Base {
public:
    explicit RecordingResponder(std::set<std::string, std::less<>> selectors = {}) : selectors_(std::move(selectors)) {}

    platform::uikit::Action actionForSelector(std::string_view selector) override {
        const auto found = selectors_.find(selector);
        if (found == selectors_.end()) return Base::actionForSelector(selector);
        return [this, name = *found](const platform::uikit::Sender& sender) { received.push_back({name, sender}); };
    }

    struct Received {
        std::string selector;
        platform::uikit::Sender sender;
    };
    std::vector<Received> received;

private:
    std::set<std::string, std::less<>> selectors_;
};

/// Leaves the one application as it found it after each test: no scenes, no delegate.
class ApplicationResetFixture : public testing::Test {
protected:
    ~ApplicationResetFixture() override {
        application().disconnectAllScenesForTesting();
        application().setDelegate(nullptr);
    }
    static platform::uikit::Application& application() { return platform::uikit::Application::shared(); }
};

} // namespace uikit_test
