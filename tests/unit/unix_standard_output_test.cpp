// The Unix write path against scripted system calls: the cases a real
// standard output cannot be made to produce on demand from outside (a write
// that takes nothing, an interrupted write or wait, a write that would block),
// with how many times each call was made. An interrupted call is made again
// unless the process has the signal to act on, which the row says.
#include "platform/unix/standard_output.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_writes.h"

namespace {

using telvaro::unix_output::report_write_signals_as_failures;
using telvaro::unix_output::write_in_full;

// Write results from a script, as the shared double gives them, with poll
// results from a second script; a call past the end of either fails with EIO.
class scripted_system : public telvaro::testing::scripted_writes {
public:
    // In the order of a table row's columns, writes first.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    scripted_system(const std::vector<long>& writes, const std::vector<long>& polls,
                    bool interrupts_end_write)
        : scripted_writes(writes, -EIO), polls_(polls, -EIO), interrupts_end_write_(interrupts_end_write) {}

    long poll_standard_output() {
        return polls_.next();
    }
    [[nodiscard]] bool interrupt_ends_write() const {
        return interrupts_end_write_;
    }
    long ignore_signal(int signal_number) {
        ignored_signals.push_back(signal_number);
        return 0;
    }
    [[nodiscard]] int poll_calls() const {
        return polls_.calls;
    }

    std::vector<int> ignored_signals;

private:
    telvaro::testing::call_script polls_;
    bool interrupts_end_write_;
};

constexpr std::string_view line = "\"ID\"=hex:d2,4\r\n";
constexpr long whole_line = static_cast<long>(line.size());

struct write_case {
    const char* name;
    std::vector<long> writes;
    std::vector<long> polls;
    bool written_in_full;
    int write_calls;
    int poll_calls;
    bool interrupts_end_write = false;
};

void PrintTo(const write_case& row, std::ostream* out) {
    *out << row.name;
}

const write_case write_cases[] = {
    {"at once", {whole_line}, {}, true, 1, 0},
    {"in pieces", {5, 1, whole_line - 6}, {}, true, 3, 0},
    // A write that takes nothing would never finish the text.
    {"a write that takes nothing", {0}, {}, false, 1, 0},
    {"a piece, then a write that takes nothing", {5, 0}, {}, false, 2, 0},
    {"an interrupted write is made again", {-EINTR, whole_line}, {}, true, 2, 0},
    // A full non-blocking output is waited for, once per refusal, never
    // written to again and again until it has room.
    {"a full output is waited for", {-EAGAIN, whole_line}, {1}, true, 2, 1},
    {"a piece, then a wait for the rest", {5, -EAGAIN, -EAGAIN, whole_line - 5}, {1, 1}, true, 4, 2},
    {"an interrupted wait is made again", {-EAGAIN, whole_line}, {-EINTR, 1}, true, 2, 2},
    // A signal that the process acts on ends the write where it waits.
    {"an interrupt to act on ends the write", {5, -EINTR}, {}, false, 2, 0, true},
    {"an interrupt to act on ends the wait", {-EAGAIN}, {-EINTR}, false, 1, 1, true},
    {"a failed wait", {-EAGAIN}, {-EBADF}, false, 1, 1},
    {"a pipe nobody reads", {-EPIPE}, {}, false, 1, 0},
    {"a piece, then past the file-size limit", {5, -EFBIG}, {}, false, 2, 0},
};

class WriteInFull : public testing::TestWithParam<write_case> {};

TEST_P(WriteInFull, WritesEverythingOrReportsFailure) {
    const write_case& row = GetParam();
    scripted_system system(row.writes, row.polls, row.interrupts_end_write);
    EXPECT_EQ(write_in_full(system, line), row.written_in_full) << row.name;
    EXPECT_EQ(system.write_calls(), row.write_calls) << row.name;
    EXPECT_EQ(system.poll_calls(), row.poll_calls) << row.name;
    telvaro::testing::expect_taken_in_order(system, line, row.written_in_full, row.name);
}

INSTANTIATE_TEST_SUITE_P(Table, WriteInFull, testing::ValuesIn(write_cases));

TEST(ReportWriteSignalsAsFailures, IgnoresBrokenPipeAndFileSizeSignals) {
    scripted_system system({}, {}, false);
    report_write_signals_as_failures(system);
    EXPECT_EQ(system.ignored_signals, (std::vector<int>{SIGPIPE, SIGXFSZ}));
}

}  // namespace
