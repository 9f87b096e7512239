#pragma once

// Misuse reports of the platform: a continuation resumed twice or dropped, a promise settled twice,
// a synchronous submission to the main queue from the main thread. They all go to report(), one
// place that tests can capture. Without a capture a warning is printed to standard error and a
// fatal report is printed and aborts the process; while a ReportCapture lives, every report is
// recorded instead and report() returns, so the caller must stop its work after a fatal report.
// fatalError() is the stop that never returns: it reports, then throws FatalStop where report()
// came back.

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

/// Safe from any thread.
void report(Severity severity, std::string text);

/// Thrown by fatalError() after its report, while a test captures reports.
class FatalStop : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Reports `text` as fatal and stops: the process aborts, or, while reports are captured, FatalStop
/// is thrown. Safe from any thread.
[[noreturn]] void fatalError(const std::string& text);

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
