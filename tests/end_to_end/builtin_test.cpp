// Loads the built bash builtin into a real bash, started as a separate
// process, and runs it through the program's own table: every byte of
// standard output, standard error and the status must be the program's.
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "support/process.h"
#include "support/run_cases.h"

namespace {

using telvaro::testing::exit_code_seen_for;
using telvaro::testing::expect_run;
using telvaro::testing::failure_case;
using telvaro::testing::failure_cases;
using telvaro::testing::process_result;
using telvaro::testing::run_case;
using telvaro::testing::run_cases;
using telvaro::testing::run_process;
using telvaro::testing::start_signals;
using telvaro::testing::stdout_target;

const std::string bash = BASH_PATH;
const std::string builtin = TELVARO_BUILTIN_PATH;

// bash -c SCRIPT BUILTIN ARGUMENT...: the script finds the builtin's file in
// $0 and TELVARO's arguments in "$@".
process_result run_in_bash(const std::string& script, const std::vector<std::string>& arguments,
                           stdout_target target = stdout_target::pipe) {
    std::vector<std::string> bash_arguments{"-c", script, builtin};
    bash_arguments.insert(bash_arguments.end(), arguments.begin(), arguments.end());
    return run_process(bash, bash_arguments, target);
}

// The shell's status is the builtin's, as the script's last command.
const std::string load_and_run = R"(enable -f "$0" TELVARO && TELVARO "$@")";

class BuiltinInBash : public testing::TestWithParam<run_case> {};

TEST_P(BuiltinInBash, PrintsWhatTheProgramPrints) {
    const run_case& row = GetParam();
    expect_run(run_in_bash(load_and_run, row.arguments), row.expected_output, row.expected_status, row.name);
}

INSTANTIATE_TEST_SUITE_P(Table, BuiltinInBash, testing::ValuesIn(run_cases));

// How the shell handles SIGPIPE and SIGXFSZ before the builtin runs: as it
// was given them (by default, either ends the shell), with a trap that would
// exit 102, or ignored.
struct shell_setup {
    const char* name;
    const char* commands;  // cppcheck-suppress unusedStructMember ; read through a structured binding
};

void PrintTo(const shell_setup& setup, std::ostream* out) {
    *out << setup.name;
}

const shell_setup shell_setups[] = {
    {"default", ""},
    {"trapped", "trap 'exit 102' PIPE XFSZ"},
    {"ignored", "trap '' PIPE XFSZ"},
};

// Sets state to the shell's traps and its blocked, ignored, caught and
// pending signals (from /proc, read with no process started).
const std::string signal_state_function = R"(
signal_state() {
    local line
    state=$(trap -p)
    while read -r line; do
        case $line in Sig[PBIC]*|ShdPnd*) state+=$'\n'$line ;; esac
    done </proc/$$/status
}
)";

// A failed write gives 255 and nothing else: the shell goes on, its traps and
// its signal state are what they were before, and no signal reaches it
// afterwards. A changed state exits 101, and a status that $? shows as
// anything but 255 (bash would show a builtin's -1 as -1) exits 103.
const std::string fail_and_compare = R"(
enable -f "$0" TELVARO || exit 100
eval "$1"
shift
)" + signal_state_function + R"(
signal_state
before=$state
TELVARO "$@"
status=$?
signal_state
[[ $state == "$before" ]] || exit 101
[[ $status == 255 ]] || exit 103
exit $status
)";

class BuiltinWriteFailure : public testing::TestWithParam<std::tuple<failure_case, shell_setup>> {};

TEST_P(BuiltinWriteFailure, Returns255AndLeavesTheShellAsItWas) {
    const auto& [row, setup] = GetParam();
    std::string reason;
    if (!telvaro::testing::supports(row.target, reason)) {
        GTEST_SKIP() << row.name << ": " << reason;
    }
    std::vector<std::string> arguments{setup.commands};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    const auto result = run_in_bash(fail_and_compare, arguments, row.target);
    EXPECT_TRUE(result.exited) << row.name << ", " << setup.name;
    EXPECT_EQ(result.standard_error, "") << row.name << ", " << setup.name;
    EXPECT_EQ(result.exit_code, exit_code_seen_for(-1)) << row.name << ", " << setup.name;
}

INSTANTIATE_TEST_SUITE_P(Table, BuiltinWriteFailure,
                         testing::Combine(testing::ValuesIn(failure_cases), testing::ValuesIn(shell_setups)));

// A shell that was started with SIGPIPE and SIGXFSZ blocked and a SIGPIPE of
// its own pending keeps all three through a write, failed or not: the
// builtin restores the mask it found instead of unblocking the two, and takes
// back only the signals its write raised. A shell that did not start so exits
// 104, and a changed state exits 101; otherwise the status is the builtin's.
const std::string write_with_write_signals_held = R"(
enable -f "$0" TELVARO || exit 100
)" + signal_state_function + R"(
held() {
    local line blocked=0 pending=0
    while read -r line; do
        case $line in SigBlk:*) blocked=0x${line##*[[:space:]]} ;; ShdPnd:*) pending=0x${line##*[[:space:]]} ;; esac
    done </proc/$$/status
    # Bit n - 1 stands for signal n: SIGPIPE is 13, SIGXFSZ 25.
    (( (blocked >> 12 & 1) && (blocked >> 24 & 1) && (pending >> 12 & 1) ))
}
held || exit 104
signal_state
before=$state
TELVARO "$@"
status=$?
signal_state
[[ $state == "$before" ]] || exit 101
exit $status
)";

struct held_signals_case {
    const char* name;
    stdout_target target;
    std::string expected_output;
    int expected_status;
};

void PrintTo(const held_signals_case& row, std::ostream* out) {
    *out << row.name;
}

const held_signals_case held_signals_cases[] = {
    {"a written line", stdout_target::pipe, "\"ID\"=hex:d2,4\r\n", 14},
    // The write raises a SIGPIPE of its own beside the shell's.
    {"a pipe nobody reads", stdout_target::broken_pipe, "", 255},
    {"a device with no room", stdout_target::full_device, "", 255},
    // The write raises SIGXFSZ, which the shell did not have pending.
    {"past the file-size limit", stdout_target::file_size_limit, "\"ID\"=", 255},
};

class BuiltinHeldWriteSignals : public testing::TestWithParam<held_signals_case> {};

TEST_P(BuiltinHeldWriteSignals, StayBlockedAndPending) {
    const held_signals_case& row = GetParam();
    std::string reason;
    if (!telvaro::testing::supports(row.target, reason)) {
        GTEST_SKIP() << row.name << ": " << reason;
    }
    const auto result = run_process(bash, {"-c", write_with_write_signals_held, builtin, "1234"}, row.target,
                                    start_signals::write_signals_blocked_pipe_pending);
    expect_run(result, row.expected_output, row.expected_status, row.name);
}

INSTANTIATE_TEST_SUITE_P(Table, BuiltinHeldWriteSignals, testing::ValuesIn(held_signals_cases));

// A line past a file-size limit: the bytes below the limit, then 255, as the
// program.
TEST(BuiltinFileSizeLimit, CutsTheFirstWriteShortAndFailsTheRest) {
    std::string reason;
    if (!telvaro::testing::supports(stdout_target::file_size_limit, reason)) {
        GTEST_SKIP() << reason;
    }
    expect_run(run_in_bash(load_and_run, {"1234"}, stdout_target::file_size_limit), "\"ID\"=", -1, "1234");
}

// A non-blocking output that is full for a moment is waited for, and its
// flags, which the shell shares, are left as they were.
TEST(BuiltinFullNonBlockingOutput, WaitsForRoomAndWritesEverything) {
    std::string reason;
    if (!telvaro::testing::supports(stdout_target::full_nonblocking_pipe, reason)) {
        GTEST_SKIP() << reason;
    }
    const auto result = run_in_bash(load_and_run, {"1234"}, stdout_target::full_nonblocking_pipe);
    expect_run(result, "\"ID\"=hex:d2,4\r\n", 14, "1234");
    EXPECT_TRUE(result.output_still_nonblocking);
}

}  // namespace
