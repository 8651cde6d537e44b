// Runs the built TELVARO as a separate process with exact argument bytes and
// checks every byte of standard output, standard error and the exit code.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/process.h"
#include "support/run_cases.h"

namespace {

using telvaro::testing::exit_code_seen_for;
using telvaro::testing::expect_run;
using telvaro::testing::failure_case;
using telvaro::testing::failure_cases;
using telvaro::testing::run_case;
using telvaro::testing::run_cases;
using telvaro::testing::run_process;
using telvaro::testing::stdout_target;
using telvaro::testing::usage;

const std::string program = TELVARO_PATH;

class EndToEnd : public testing::TestWithParam<run_case> {};

TEST_P(EndToEnd, PrintsExactBytesAndExitsWithTheirCount) {
    const run_case& row = GetParam();
    std::string reason;
    if (!telvaro::testing::can_pass_arguments(program, row.arguments, reason)) {
        GTEST_SKIP() << row.name << ": " << reason;
    }
    expect_run(run_process(program, row.arguments), row.expected_output, row.expected_status, row.name);
}

INSTANTIATE_TEST_SUITE_P(Table, EndToEnd, testing::ValuesIn(run_cases));

class WriteFailure : public testing::TestWithParam<failure_case> {};

TEST_P(WriteFailure, ExitsWithMinusOneAndNoMessage) {
    const failure_case& row = GetParam();
    std::string reason;
    if (!telvaro::testing::supports(row.target, reason)) {
        GTEST_SKIP() << row.name << ": " << reason;
    }
    const auto result = run_process(program, row.arguments, row.target);
    EXPECT_TRUE(result.exited) << row.name;
    EXPECT_EQ(result.standard_error, "") << row.name;
    EXPECT_EQ(result.exit_code, exit_code_seen_for(-1)) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Table, WriteFailure, testing::ValuesIn(failure_cases));

// A line past a file-size limit: the first write takes only the bytes below
// the limit; the rest cannot be written, and that is a failure, not a
// shorter line.
TEST(FileSizeLimit, CutsTheFirstWriteShortAndFailsTheRest) {
    std::string reason;
    if (!telvaro::testing::supports(stdout_target::file_size_limit, reason)) {
        GTEST_SKIP() << reason;
    }
    expect_run(run_process(program, {"1234"}, stdout_target::file_size_limit), "\"ID\"=", -1, "1234");
}

// A parent may hand over a non-blocking output that is full for a moment.
// The text still arrives whole, as it would through a blocking one, and the
// flags the two processes share stay as the parent set them.
class FullNonBlockingOutput : public testing::TestWithParam<run_case> {};

TEST_P(FullNonBlockingOutput, WaitsForRoomAndWritesEverything) {
    const run_case& row = GetParam();
    std::string reason;
    if (!telvaro::testing::supports(stdout_target::full_nonblocking_pipe, reason)) {
        GTEST_SKIP() << reason;
    }
    const auto result = run_process(program, row.arguments, stdout_target::full_nonblocking_pipe);
    expect_run(result, row.expected_output, row.expected_status, row.name);
    EXPECT_TRUE(result.output_still_nonblocking) << row.name;
}

const run_case full_output_cases[] = {
    {"line", {"1234"}, "\"ID\"=hex:d2,4\r\n", 14},
    {"usage", {}, usage, 31},
};

INSTANTIATE_TEST_SUITE_P(Table, FullNonBlockingOutput, testing::ValuesIn(full_output_cases));

}  // namespace
