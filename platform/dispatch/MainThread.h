#pragma once

// Which thread is the main thread. The application main (or a test program's main) adopts the
// thread it runs on before anything else; until then no thread is the main thread.

namespace platform::dispatch {

void adoptCurrentThreadAsMain();
/// Safe from any thread.
bool isMainThread();

} // namespace platform::dispatch
