#include "platform/diagnostics/Report.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform::diagnostics {
namespace {

struct Sink {
    std::mutex mutex;
    bool capturing = false;
    std::vector<Report> captured;
};

Sink& sink() {
    static Sink* instance = new Sink; // never destroyed: threads may report until the process exits
    return *instance;
}

/// Records the report while a capture lives; otherwise prints it, and a fatal one aborts.
void report(Severity severity, std::string text) {
    Sink& s = sink();
    {
        std::lock_guard lock(s.mutex);
        if (s.capturing) {
            s.captured.push_back({severity, std::move(text)});
            return;
        }
    }
    // Written by its length, since the text may hold a NUL, and in one call, so that lines from two
    // threads never mix.
    std::string line = severity == Severity::Fatal ? "Fatal error: " : "Warning: ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (severity == Severity::Fatal) std::abort();
}

} // namespace

void warn(std::string text) { report(Severity::Warning, std::move(text)); }

void fatalError(const std::string& text) {
    report(Severity::Fatal, text);
    throw FatalStop(text);
}

void fatalErrorWithoutThrowing(std::string text) noexcept { report(Severity::Fatal, std::move(text)); }

ReportCapture::ReportCapture() {
    std::lock_guard lock(sink().mutex);
    sink().capturing = true;
    sink().captured.clear();
}

ReportCapture::~ReportCapture() {
    std::lock_guard lock(sink().mutex);
    sink().capturing = false;
    sink().captured.clear();
}

std::vector<Report> ReportCapture::reports() const {
    std::lock_guard lock(sink().mutex);
    return sink().captured;
}

bool ReportCapture::contains(std::string_view fragment) const {
    for (const Report& r : reports())
        if (r.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace platform::diagnostics
