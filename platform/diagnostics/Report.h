#pragma once

// Misuse reports of the platform, all going to one place that tests can capture. There is one way
// for each kind:
// - warn(): something was ignored or went wrong, and work goes on (a promise settled twice, a hook
//   that threw). Printed to standard error.
// - fatalError(): a programming error after which nothing may go on (a UIKit call off the main
//   thread, a synchronous submission to the main queue from the main thread). It reports and never
//   returns: the process aborts, or, while a ReportCapture lives, FatalStop is thrown, so the call
//   stops where the check failed and the test sees the stop. A caller that has a defined outcome
//   for its test (an answer kept for the main queue) sets it up first, then calls fatalError().
// - fatalErrorWithoutThrowing(): the same report, for the few checks that cannot stop by throwing:
//   a destructor (its object goes all the same) and a call that may come on any thread, one with
//   nobody to catch included (a continuation resumed twice). It aborts like fatalError(); while
//   captured it returns, and the caller goes on as it states, ignoring what was asked.
// While a ReportCapture lives, every report is recorded instead of printed.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::diagnostics {

enum class Severity { Warning, Fatal };

struct Report {
    Severity severity;
    std::string text;
};

/// Reports `text` as a warning. Safe from any thread.
void warn(std::string text);

/// Thrown by fatalError() after its report, while a test captures reports.
class FatalStop : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Reports `text` as fatal and stops: the process aborts, or, while reports are captured, FatalStop
/// is thrown. Safe from any thread.
[[noreturn]] void fatalError(const std::string& text);

/// Reports `text` as fatal where nothing may be thrown: the process aborts, or, while reports are
/// captured, the call returns. Safe from any thread; never throws.
void fatalErrorWithoutThrowing(std::string text) noexcept;

/// Records every report made anywhere in the process while it lives. Captures do not nest.
class ReportCapture {
public:
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    std::vector<Report> reports() const;
    /// True when some report's text contains `fragment`.
    bool contains(std::string_view fragment) const;
};

} // namespace platform::diagnostics
