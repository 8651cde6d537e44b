// Runs the built TELVARO as a separate process with exact argument bytes and
// checks every byte of standard output, standard error and the exit code.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/digit_run.h"
#include "support/process.h"

namespace {

using telvaro::testing::digit_run;
using telvaro::testing::exit_code_seen_for;
using telvaro::testing::longest_linux_argument;
using telvaro::testing::run_process;
using telvaro::testing::stdout_target;

const std::string program = TELVARO_PATH;
const std::string usage = "Usage: TELVARO decimaltoconvert";

struct run_case {
    const char* name;
    std::vector<std::string> arguments;
    std::string expected_output;
    int expected_status;
};

void PrintTo(const run_case& row, std::ostream* out) {
    *out << row.name;
}

const run_case run_cases[] = {
    // The argument count.
    {"no argument", {}, usage, 31},
    {"two arguments", {"12", "34"}, usage, 31},
    {"two empty arguments", {"", ""}, usage, 31},
    {"two arguments, the first ending in a backslash", {"5 \\", "6"}, usage, 31},

    // Line lengths 13, 14 and 15.
    {"zero", {"0"}, "\"ID\"=hex:0,0\r\n", 13},
    {"1234", {"1234"}, "\"ID\"=hex:d2,4\r\n", 14},
    {"255", {"255"}, "\"ID\"=hex:ff,0\r\n", 14},
    {"256", {"256"}, "\"ID\"=hex:0,1\r\n", 13},
    {"65535", {"65535"}, "\"ID\"=hex:ff,ff\r\n", 15},

    // Only the 16 low bits reach the line.
    {"65536", {"65536"}, "\"ID\"=hex:0,0\r\n", 13},
    {"minus one", {"-1"}, "\"ID\"=hex:ff,ff\r\n", 15},
    {"past 32 bits", {"99999999999"}, "\"ID\"=hex:ff,e7\r\n", 15},
    {"longest argument", {digit_run(longest_linux_argument)}, "\"ID\"=hex:35,6c\r\n", 15},
    // Still within the longest command line Windows takes.
    {"32,000 digits", {digit_run(32000)}, "\"ID\"=hex:d2,a\r\n", 14},

    // Lenient reading: no diagnostics, ever.
    {"letters", {"abc"}, "\"ID\"=hex:0,0\r\n", 13},
    {"empty argument", {""}, "\"ID\"=hex:0,0\r\n", 13},
    {"space inside", {"12 34"}, "\"ID\"=hex:c,0\r\n", 13},
    {"option-like", {"--version"}, "\"ID\"=hex:0,0\r\n", 13},
    // Some Windows C runtimes expand wildcards into file names themselves.
    {"wildcard", {"*"}, "\"ID\"=hex:0,0\r\n", 13},
    {"control white space", {"\t\n\v\f\r+7"}, "\"ID\"=hex:7,0\r\n", 13},
    {"other control byte", {"\0017"}, "\"ID\"=hex:0,0\r\n", 13},        // 0x01, then 7.
    {"byte 0xA0 before a digit", {"\2405"}, "\"ID\"=hex:0,0\r\n", 13},  // 0xA0, then 5.
    {"byte 0xFF after digits", {"300\xFF"}, "\"ID\"=hex:2c,1\r\n", 14},

    // Characters beyond ASCII that look like signs, digits or white space,
    // in UTF-8: on POSIX their bytes are 0x80 or above, on Windows their
    // UTF-16 code units are, and either way they are neither white space nor
    // digits. Read through a code page, Windows would make many of them the
    // ASCII character they resemble ("best fit"): a minus sign would give
    // -5, fullwidth digits 1234. Before the digits they leave 0; after them
    // the ASCII digits before them are the number.
    {"minus sign U+2212 before a digit", {"\u22125"}, "\"ID\"=hex:0,0\r\n", 13},
    {"hyphen U+2010 before a digit", {"\u20105"}, "\"ID\"=hex:0,0\r\n", 13},
    {"fullwidth plus before a digit", {"\uFF0B5"}, "\"ID\"=hex:0,0\r\n", 13},
    {"fullwidth minus before a digit", {"\uFF0D5"}, "\"ID\"=hex:0,0\r\n", 13},
    {"minus sign U+2212 after digits", {"1234\u22125"}, "\"ID\"=hex:d2,4\r\n", 14},
    {"fullwidth digits", {"\uFF11\uFF12\uFF13\uFF14"}, "\"ID\"=hex:0,0\r\n", 13},
    {"fullwidth digits after digits", {"12\uFF13\uFF14"}, "\"ID\"=hex:c,0\r\n", 13},
    {"superscript two", {"\u00B2"}, "\"ID\"=hex:0,0\r\n", 13},
    {"superscript four five", {"\u2074\u2075"}, "\"ID\"=hex:0,0\r\n", 13},
    {"superscript two after a digit", {"1\u00B2"}, "\"ID\"=hex:1,0\r\n", 13},
    {"Arabic-Indic digit three", {"\u0663"}, "\"ID\"=hex:0,0\r\n", 13},
    {"Arabic-Indic digit three after a digit", {"7\u0663"}, "\"ID\"=hex:7,0\r\n", 13},
    {"Devanagari digit five", {"\u096B"}, "\"ID\"=hex:0,0\r\n", 13},
    // Beyond the 16 bits of one UTF-16 code unit: a surrogate pair.
    {"double-struck digit one", {"\U0001D7D9"}, "\"ID\"=hex:0,0\r\n", 13},
    {"no-break space before a digit", {"\u00A05"}, "\"ID\"=hex:0,0\r\n", 13},
    {"no-break space after a digit", {"5\u00A07"}, "\"ID\"=hex:5,0\r\n", 13},
    {"em space before digits", {"\u20031234"}, "\"ID\"=hex:0,0\r\n", 13},
    {"ideographic space before digits", {"\u30001234"}, "\"ID\"=hex:0,0\r\n", 13},
    {"ideographic space after digits", {"12\u300034"}, "\"ID\"=hex:c,0\r\n", 13},
    // Code units whose low byte is an ASCII digit, space or minus; a reader
    // that cut them to a byte would see 5, a space or a minus sign.
    {"U+0135, low byte a digit five", {"\u0135"}, "\"ID\"=hex:0,0\r\n", 13},
    {"U+0133 after digits, low byte a digit three", {"12\u0133"}, "\"ID\"=hex:c,0\r\n", 13},
    {"U+0120 before a digit, low byte a space", {"\u01205"}, "\"ID\"=hex:0,0\r\n", 13},
    {"U+012D before a digit, low byte a minus", {"\u012D5"}, "\"ID\"=hex:0,0\r\n", 13},
};

class EndToEnd : public testing::TestWithParam<run_case> {};

TEST_P(EndToEnd, PrintsExactBytesAndExitsWithTheirCount) {
    const run_case& row = GetParam();
    std::string reason;
    if (!telvaro::testing::can_pass_arguments(program, row.arguments, reason)) {
        GTEST_SKIP() << row.name << ": " << reason;
    }
    const auto result = run_process(program, row.arguments);
    EXPECT_TRUE(result.exited) << row.name;
    EXPECT_EQ(result.standard_output, row.expected_output) << row.name;
    EXPECT_EQ(result.standard_error, "") << row.name;
    EXPECT_EQ(result.exit_code, exit_code_seen_for(row.expected_status)) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Table, EndToEnd, testing::ValuesIn(run_cases));

// A run whose text does not arrive in full must not end with a character
// count: it ends with status -1 and still says nothing on standard error.
struct failure_case {
    const char* name;
    stdout_target target;
    std::vector<std::string> arguments;
};

void PrintTo(const failure_case& row, std::ostream* out) {
    *out << row.name;
}

const failure_case failure_cases[] = {
    {"line to a full device", stdout_target::full_device, {"1234"}},
    {"usage to a full device", stdout_target::full_device, {}},
    {"line to closed output", stdout_target::closed, {"1234"}},
    {"usage to closed output", stdout_target::closed, {"1", "2"}},
    {"line to a pipe nobody reads", stdout_target::broken_pipe, {"1234"}},
    {"usage to a pipe nobody reads", stdout_target::broken_pipe, {}},
    {"usage past a file-size limit", stdout_target::file_size_limit, {}},
    // WriteFile succeeds and reports that it took nothing: the count it
    // gives, not the count it was given, decides.
    {"line to a full no-wait pipe", stdout_target::full_no_wait_pipe, {"1234"}},
    {"usage to a full no-wait pipe", stdout_target::full_no_wait_pipe, {}},
};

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
    const auto result = run_process(program, {"1234"}, stdout_target::file_size_limit);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.standard_output, "\"ID\"=");
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(result.exit_code, exit_code_seen_for(-1));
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
    EXPECT_TRUE(result.exited) << row.name;
    EXPECT_EQ(result.standard_output, row.expected_output) << row.name;
    EXPECT_EQ(result.standard_error, "") << row.name;
    EXPECT_EQ(result.exit_code, exit_code_seen_for(row.expected_status)) << row.name;
    EXPECT_TRUE(result.output_still_nonblocking) << row.name;
}

const run_case full_output_cases[] = {
    {"line", {"1234"}, "\"ID\"=hex:d2,4\r\n", 14},
    {"usage", {}, usage, 31},
};

INSTANTIATE_TEST_SUITE_P(Table, FullNonBlockingOutput, testing::ValuesIn(full_output_cases));

}  // namespace
