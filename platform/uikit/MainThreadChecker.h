#pragma once

// UIKit belongs to the main thread. Its views, controls and constraints check the thread on entry:
// a call from any other thread is a fatal error, in the platform checker's words ("-[UIView
// addSubview:] must be used from main thread only"), so the call stops there (see
// diagnostics::fatalError()).

#include <string_view>

namespace platform::uikit {

/// Returns on the main thread; elsewhere a fatal error naming `method`.
void requireMainThread(std::string_view method);

} // namespace platform::uikit
