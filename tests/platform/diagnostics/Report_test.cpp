/*
 * Checks the reporting functions. Outside a ReportCapture, a warning prints "Warning: " and its
 * text and execution continues, while both fatal forms print "Fatal error: " and abort. Lines from
 * two threads printing at once stay whole. Inside a capture, nothing is printed, and each report
 * is recorded in call order from any thread. Inside a capture, fatalError throws FatalStop and
 * fatalErrorWithoutThrowing returns. contains searches within one report at a time, NULs included.
 * What is printed and how the process ends are observed through death tests.
 */
#include "platform/diagnostics/Report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <latch>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

using namespace std::string_literals;
using platform::diagnostics::fatalError;
using platform::diagnostics::fatalErrorWithoutThrowing;
using platform::diagnostics::FatalStop;
using platform::diagnostics::Report;
using platform::diagnostics::ReportCapture;
using platform::diagnostics::Severity;
using platform::diagnostics::warn;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

// What is printed, and whether the process ends, is seen from a child process. The threadsafe
// style starts the child afresh, so that it runs under ThreadSanitizer too.
class ReportDeathTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ReportDeathTest, OutsideACaptureEachReportIsPrintedWholeAndOnlyAWarningGoesOn) {
    // Exit code 0 is reached only if the report returned; SIGABRT shows that it aborted.
    const std::function<bool(int)> goesOn = testing::ExitedWithCode(0);
    const std::function<bool(int)> aborts = testing::KilledBySignal(SIGABRT);
    const struct {
        const char* name;
        void (*report)(std::string);
        std::string text;
        std::function<bool(int)> ends;
        std::string printed;
    } cases[] = {
        {"warning", warn, "a hook threw", goesOn, "Warning: a hook threw\n"},
        // As a JavaScript error's message may hold one.
        {"warning holding a NUL", warn, "uncaught JavaScript error: before\0after"s, goesOn,
         "Warning: uncaught JavaScript error: before\0after\n"s},
        {"fatal", [](std::string text) { fatalError(text); }, "called off the main thread", aborts,
         "Fatal error: called off the main thread\n"},
        {"fatal without throwing", fatalErrorWithoutThrowing, "resumed twice", aborts, "Fatal error: resumed twice\n"},
    };
    for (const auto& c : cases) {
        // The child calls exit(0) after the report, so a report that returns shows as a normal
        // exit and a fatal one as a signal.
        EXPECT_EXIT(
            {
                c.report(c.text);
                std::exit(0);
            },
            c.ends, HasSubstr(c.printed))
            << c.name;
    }
}

TEST_F(ReportDeathTest, LinesFromTwoThreadsPrintingAtOnceStayWhole) {
    // Many lines per thread make an interleaving of the two writers likely if output were not kept
    // whole.
    constexpr int kEach = 3000;
    const std::string first(40, 'a');
    const std::string second(40, 'b');
    // Counts only lines that match a whole warning exactly; any line spliced from both threads
    // fails to match, so a count falls short of kEach.
    const auto countsWholeLines = [&](const std::string& printed) {
        int firsts = 0, seconds = 0;
        std::size_t start = 0;
        for (std::size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string_view line(printed.data() + start, end - start);
            firsts += line == "Warning: " + first;
            seconds += line == "Warning: " + second;
        }
        return firsts == kEach && seconds == kEach;
    };
    EXPECT_EXIT(
        {
            std::latch start(2);
            const auto printMany = [&start](const std::string& text) {
                // The latch releases both threads together, so their printing overlaps.
                start.arrive_and_wait();
                for (int i = 0; i < kEach; ++i) warn(text);
            };
            std::thread other(printMany, first);
            printMany(second);
            other.join();
            std::exit(0);
        },
        testing::ExitedWithCode(0), testing::Truly(countsWholeLines));
}

// Inside the capture nothing may reach standard error; only the fatal error after the capture ends
// is printed, and it aborts.
TEST_F(ReportDeathTest, ACaptureKeepsEveryReportFromStandardErrorUntilItEnds) {
    EXPECT_EXIT(
        {
            {
                ReportCapture capture;
                warn("captured warning");
                fatalErrorWithoutThrowing("captured fatal without throwing");
                try {
                    // Inside a capture fatalError throws FatalStop instead of aborting, and the
                    // catch swallows it.
                    fatalError("captured fatal");
                } catch (const FatalStop&) {
                }
            }
            fatalError("after the capture");
        },
        testing::KilledBySignal(SIGABRT),
        AllOf(HasSubstr("Fatal error: after the capture\n"), Not(HasSubstr("captured"))));
}

std::vector<std::pair<Severity, std::string>> recorded(const ReportCapture& capture) {
    std::vector<std::pair<Severity, std::string>> seen;
    for (const Report& report : capture.reports()) seen.emplace_back(report.severity, report.text);
    return seen;
}

TEST(ReportCapture, RecordsEveryReportFromAnyThreadInOrderAndStopsAFatalOneByThrowing) {
    ReportCapture capture;
    warn("first warning");
    fatalErrorWithoutThrowing("fatal that returns");
    try {
        fatalError("fatal that stops");
        // Reached only if fatalError returned instead of throwing.
        ADD_FAILURE() << "fatalError() returned";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.what(), "fatal that stops"s);
    }
    std::thread([] {
        warn("warning from another thread");
        // FatalStop is thrown on the thread that reported, not on the thread that holds the
        // capture.
        EXPECT_THROW(fatalError("fatal from another thread"), FatalStop);
    }).join();

    // The other thread is joined before this check, so its reports come last, in the order they
    // were made.
    EXPECT_EQ(recorded(capture), (std::vector<std::pair<Severity, std::string>>{
                                     {Severity::Warning, "first warning"},
                                     {Severity::Fatal, "fatal that returns"},
                                     {Severity::Fatal, "fatal that stops"},
                                     {Severity::Warning, "warning from another thread"},
                                     {Severity::Fatal, "fatal from another thread"},
                                 }));
}

TEST(ReportCapture, ContainsFindsAFragmentOfOneReport) {
    ReportCapture capture;
    // With no reports, even the empty fragment is not found; once any report exists, it is.
    EXPECT_FALSE(capture.contains("")) << "nothing reported yet";
    warn("setNeedsLayout called off the main thread");
    fatalErrorWithoutThrowing("continuation resumed twice: before\0after"s);
    const struct {
        std::string fragment;
        bool found;
    } cases[] = {
        {"off the main thread", true},
        {"setNeedsLayout called off the main thread", true},
        {"resumed twice", true},
        {"\0after"s, true},
        {"", true},
        {"Off the main thread", false},
        {"off the main thread continuation", false}, // across two reports
        {"resumed twice: before\0later"s, false},
    };
    // Matching is case-sensitive, counts bytes after a NUL, and never spans two reports.
    for (const auto& c : cases) EXPECT_EQ(capture.contains(c.fragment), c.found) << '"' << c.fragment << '"';
}

TEST(ReportCapture, TheNextCaptureStartsEmpty) {
    {
        ReportCapture first;
        warn("seen by the first capture");
        ASSERT_EQ(first.reports().size(), 1u);
    }
    ReportCapture next;
    // The first capture ended with its scope, so its report is not seen by the next one.
    EXPECT_TRUE(next.reports().empty());
}

} // namespace
