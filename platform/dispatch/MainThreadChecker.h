#pragma once

// The main-thread checker. What belongs to the main thread (every UIKit object, the main run
// loop's turning, the sign-in SDK's control) checks the thread on entry: a call from any other
// thread is a fatal error, in the platform checker's words ("-[UIView addSubview:] must be used
// from main thread only"), so the call stops there (see diagnostics::fatalError()). A destructor
// cannot stop its object from going: it reports the same error without throwing
// (diagnostics::fatalErrorWithoutThrowing()) and returns. Views, view controllers and scenes check
// their destruction, since letting one go tears down what it holds; letting any other UIKit object
// go touches nothing else and is not checked. What the platform allows from any thread is not
// checked either: the runtime's class registry, archives (Coder) and plain values (geometry,
// descriptions, identifiers, connection options). The delegates' default answers are the
// application's own code, which UIKit calls from its checked entries.

#include <string_view>

namespace platform::dispatch {

/// Returns on the main thread; elsewhere a fatal error naming `method`.
void requireMainThread(std::string_view method);

/// For destructors: on any thread but the main one, the fatal error naming `method`, without
/// throwing, since the object goes all the same.
void reportUnlessMainThread(std::string_view method) noexcept;

} // namespace platform::dispatch
