#pragma once

// The module framework's host-factory delegate base, a specialisation of the host's default
// factory delegate. The framework's factory accepts no other delegate. It decides the controller
// that shows the host's root view. Same threads as its base.

#include "platform/host/DefaultHostFactoryDelegate.h"
#include "platform/uikit/ViewController.h"

#include <memory>

namespace platform::modules {

class HostFactoryDelegate : public host::DefaultHostFactoryDelegate {
public:
    /// The controller whose view becomes the host's root view. Main thread.
    virtual std::shared_ptr<uikit::ViewController> createRootViewController() const;
};

} // namespace platform::modules
