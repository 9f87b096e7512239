/*
 * Default root controller: a fresh, plain view controller made on each call.
 */
#include "platform/modules/HostFactoryDelegate.h"

namespace platform::modules {

std::shared_ptr<uikit::ViewController> HostFactoryDelegate::createRootViewController() const {
    return std::make_shared<uikit::ViewController>();
}

} // namespace platform::modules
