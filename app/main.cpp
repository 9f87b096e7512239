#include "app/AppDelegate.h"
#include "platform/uikit/ApplicationMain.h"
#include "platform/uikit/Runtime.h"

#include <optional>
#include <string>

int main(int argc, char* argv[]) {
    // Starts the UIKit run loop with AppDelegate's registered class name as the delegate and no
    // principal class name, returning its exit code.
    const std::string appDelegateClassName = platform::uikit::ClassRegistry::nameOf<marbletoft::app::AppDelegate>();
    return platform::uikit::UIApplicationMain(argc, argv, std::nullopt, appDelegateClassName);
}
