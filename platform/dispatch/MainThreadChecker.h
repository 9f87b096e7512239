#pragma once

// The main-thread checker. What belongs to the main thread (UIKit's views, controls and
// constraints, the main run loop's turning, the sign-in SDK's control) checks the thread on entry:
// a call from any other thread is a fatal error, in the platform checker's words ("-[UIView
// addSubview:] must be used from main thread only"), so the call stops there (see
// diagnostics::fatalError()).

#include <string_view>

namespace platform::dispatch {

/// Returns on the main thread; elsewhere a fatal error naming `method`.
void requireMainThread(std::string_view method);

} // namespace platform::dispatch
