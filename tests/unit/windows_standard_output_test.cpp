// The Windows write path against scripted WriteFile results: the cases a real
// standard output cannot be made to produce on demand (a write that takes part
// of the text or none of it), with how many times WriteFile was called and
// how long the loop slept between tries.
#include "platform/windows/standard_output.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_writes.h"

namespace {

using telvaro::windows_output::write_in_full;

using telvaro::testing::scripted_writes;

// The scripted standard output, with the sleeps between writes recorded
// instead of slept.
class scripted_windows : public scripted_writes {
public:
    using scripted_writes::scripted_writes;

    void pause(unsigned long milliseconds) {
        pauses.push_back(milliseconds);
    }

    std::vector<unsigned long> pauses;
};

// What the entry reports for a failed WriteFile, and what a write past the
// end of a script gets.
constexpr long failed_write = -1;

constexpr std::string_view line = "\"ID\"=hex:d2,4\r\n";
constexpr long whole_line = static_cast<long>(line.size());

struct write_case {
    const char* name;
    std::vector<long> writes;
    bool written_in_full;
    int write_calls;
    std::vector<unsigned long> pauses;
};

void PrintTo(const write_case& row, std::ostream* out) {
    *out << row.name;
}

const write_case write_cases[] = {
    {"at once", {whole_line}, true, 1, {}},
    {"in pieces", {5, 1, whole_line - 6}, true, 3, {}},
    // A full pipe is waited for, as a blocking write would wait.
    {"a full pipe, then room", {0, whole_line}, true, 2, {1}},
    {"a full pipe, a piece, a full pipe again", {0, 0, 5, 0, whole_line - 5}, true, 5, {1, 2, 1}},
    // Each try in a row sleeps twice as long as the last, up to 32 ms.
    {"a pipe full for long", {0, 0, 0, 0, 0, 0, 0, 0, whole_line}, true, 9, {1, 2, 4, 8, 16, 32, 32, 32}},
    // A broken pipe, a full disk, no standard output at all.
    {"a failed write", {failed_write}, false, 1, {}},
    {"a piece, then a failed write", {5, failed_write}, false, 2, {}},
    // The reader of a full pipe went away.
    {"a full pipe, then a failed write", {0, failed_write}, false, 2, {1}},
};

class WindowsWriteInFull : public testing::TestWithParam<write_case> {};

TEST_P(WindowsWriteInFull, WritesEverythingOrReportsFailure) {
    const write_case& row = GetParam();
    scripted_windows system(row.writes, failed_write);
    EXPECT_EQ(write_in_full(system, line), row.written_in_full) << row.name;
    EXPECT_EQ(system.write_calls(), row.write_calls) << row.name;
    EXPECT_EQ(system.pauses, row.pauses) << row.name;
    telvaro::testing::expect_taken_in_order(system, line, row.written_in_full, row.name);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowsWriteInFull, testing::ValuesIn(write_cases));

}  // namespace
