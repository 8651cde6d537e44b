#pragma once

// What TELVARO prints and the status it ends with, for argument lists and for
// outputs that fail: one table for every way TELVARO is run, the program and
// the bash builtin alike.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "digit_run.h"
#include "process.h"

namespace telvaro::testing {

inline const std::string usage = "Usage: TELVARO decimaltoconvert";

struct run_case {
    const char* name;
    std::vector<std::string> arguments;
    std::string expected_output;
    int expected_status;
};

inline void PrintTo(const run_case& row, std::ostream* out) {
    *out << row.name;
}

inline const run_case run_cases[] = {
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

// A run whose text does not arrive in full must not end with a character
// count: it ends with status -1 and still says nothing on standard error.
struct failure_case {
    const char* name;
    stdout_target target;
    std::vector<std::string> arguments;
};

inline void PrintTo(const failure_case& row, std::ostream* out) {
    *out << row.name;
}

inline const failure_case failure_cases[] = {
    {"line to a full device", stdout_target::full_device, {"1234"}},
    {"usage to a full device", stdout_target::full_device, {}},
    {"line to closed output", stdout_target::closed, {"1234"}},
    {"usage to closed output", stdout_target::closed, {"1", "2"}},
    {"line to a pipe nobody reads", stdout_target::broken_pipe, {"1234"}},
    {"usage to a pipe nobody reads", stdout_target::broken_pipe, {}},
    {"usage past a file-size limit", stdout_target::file_size_limit, {}},
    // A full pipe is waited for only while its reader is there.
    {"line to a full no-wait pipe its reader closes", stdout_target::full_no_wait_pipe_closed, {"1234"}},
    {"usage to a full no-wait pipe its reader closes", stdout_target::full_no_wait_pipe_closed, {}},
};

// Checks a finished run: it ended by itself, printed exactly expected_output
// and nothing on standard error, and exited with expected_status as a parent
// sees it. what names the run in a failure.
inline void expect_run(const process_result& result, const std::string& expected_output, int expected_status,
                       const std::string& what) {
    EXPECT_TRUE(result.exited) << what;
    EXPECT_EQ(result.standard_output, expected_output) << what;
    EXPECT_EQ(result.standard_error, "") << what;
    EXPECT_EQ(result.exit_code, exit_code_seen_for(expected_status)) << what;
}

}  // namespace telvaro::testing
