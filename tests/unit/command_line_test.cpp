#include "command_line.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/escaped.h"
#include "support/windows_limits.h"

namespace {

using telvaro::split_command_line;
using telvaro::testing::escaped_units;
using telvaro::testing::longest_windows_command_line;

// Evaluated by the compiler, with a buffer that holds the second argument
// and its terminating zero exactly: a write past it fails the build.
constexpr bool splits_a_documented_example() {
    std::array<char16_t, 4> buffer{};
    const std::size_t count = split_command_line(u"TELVARO \"abc\" d e", std::span<char16_t>(buffer));
    return count == 4 && buffer == std::array<char16_t, 4>{u'a', u'b', u'c', 0};
}
static_assert(splits_a_documented_example());

struct split_case {
    std::u16string_view line;
    std::size_t count;  // The program's own entry included.
    std::u16string_view second_argument;
};

void PrintTo(const split_case& row, std::ostream* out) {
    *out << "line " << escaped_units(row.line);
}

// Each line as it reaches the program, and what Microsoft's C runtime gives
// wmain for it.
constexpr split_case split_cases[] = {
    // Microsoft's own examples, after a program name.
    {u"TELVARO \"abc\" d e", 4, u"abc"},
    {u"TELVARO a\\\\b d\"e f\"g h", 4, u"a\\\\b"},
    {u"TELVARO a\\\\\\\"b c d", 4, u"a\\\"b"},
    {u"TELVARO a\\\\\\\\\"b c\" d e", 4, u"a\\\\b c"},
    {u"TELVARO a\"b\"\" c d", 2, u"ab\" c d"},

    // The program name alone, or nothing at all.
    {u"", 1, u""},
    {u"TELVARO", 1, u""},
    {u"TELVARO   \t ", 1, u""},
    {u"\"C:\\Program Files\\TELVARO.exe\"", 1, u""},
    // An empty program name: the line starts with a separator, or with a
    // pair of quotes.
    {u" 1234", 2, u"1234"},
    {u"\t1234", 2, u"1234"},
    {u"\"\" 1234", 2, u"1234"},

    // Program names of every form: quotes only switch quoting, backslashes
    // are plain characters, and only a space or tab outside quotes ends them.
    {u"C:\\tools\\TELVARO.exe 1234", 2, u"1234"},
    {u"\"C:\\Program Files\\TELVARO.exe\" 1234", 2, u"1234"},
    {u"C:\\\"Program Files\"\\TELVARO.exe 1234", 2, u"1234"},
    {u"\"C:\\Program Files\"\\TELVARO.exe 1234", 2, u"1234"},
    {u"\"C:\\Program\tFiles\\TELVARO.exe\"\t1234", 2, u"1234"},
    // A batch file's "%~dp0"TELVARO.exe: the backslash before the quote is
    // part of the directory, not an escape, so the quote ends the quoting.
    {u"\"C:\\tools\\\"TELVARO.exe 1234", 2, u"1234"},
    {u"C:\\tools\\\"TELVARO 12\" 34", 2, u"34"},
    // Two quotes inside quotes switch quoting off and on again.
    {u"\"TEL\"\"VARO\" 1234", 2, u"1234"},
    {u"\"TEL\"\" VARO\" 1234", 2, u"1234"},
    // A quote left open runs to the end of the line.
    {u"\"C:\\Program Files\\TELVARO.exe 1234", 1, u""},

    // Only spaces and tabs separate arguments, in runs of any length.
    {u"TELVARO 1234   ", 2, u"1234"},
    {u"TELVARO\t\t1234\t", 2, u"1234"},
    {u"TELVARO 12 34", 3, u"12"},
    {u"TELVARO \t 12 \t 34 \t 56", 4, u"12"},
    {u"TELVARO 12\n34", 2, u"12\n34"},
    {u"TELVARO 12\r\n", 2, u"12\r\n"},
    {u"TELVARO \v\f12", 2, u"\v\f12"},
    {u"TELVARO\u00A012 34", 2, u"34"},
    {u"TELVARO 12\u300034", 2, u"12\u300034"},

    // Quotes in arguments.
    {u"TELVARO \"12 34\"", 2, u"12 34"},
    {u"TELVARO 12\"\"34", 2, u"1234"},
    {u"TELVARO 1\"2 3\"4 5", 3, u"12 34"},
    {u"TELVARO \"\"", 2, u""},
    {u"TELVARO \"\" \"\"", 3, u""},
    {u"TELVARO \"\"12", 2, u"12"},
    // Two quotes inside quotes give one, and quoting goes on.
    {u"TELVARO \"12\"\"34\"", 2, u"12\"34"},
    {u"TELVARO \"12\"\" 34\" 56", 3, u"12\" 34"},
    {u"TELVARO \"\"\"12", 2, u"\"12"},
    {u"TELVARO \"\"\"\"12 34", 3, u"\"12"},
    {u"TELVARO \"\"\"\"\"\" 12", 3, u"\"\""},
    // A quote left open runs to the end of the line.
    {u"TELVARO \"12 34", 2, u"12 34"},
    {u"TELVARO \"", 2, u""},
    {u"TELVARO 12 \"34 56", 3, u"12"},

    // Backslashes: plain unless a quote follows them.
    {u"TELVARO 12\\34", 2, u"12\\34"},
    {u"TELVARO \\\\\\12", 2, u"\\\\\\12"},
    {u"TELVARO \\\"12", 2, u"\"12"},
    {u"TELVARO \\\\\"12 34\"", 2, u"\\12 34"},
    {u"TELVARO \"12\\\" 34\"", 2, u"12\" 34"},
    {u"TELVARO \"12\\\\\\\\\" 34", 3, u"12\\\\"},
    // At the end of an argument, and at the end of the line.
    {u"TELVARO 12\\ 34", 3, u"12\\"},
    {u"TELVARO 12\\", 2, u"12\\"},
    {u"TELVARO 12\\\\\\", 2, u"12\\\\\\"},
    {u"TELVARO \"12\\", 2, u"12\\"},
    {u"TELVARO \"12\\\\\"", 2, u"12\\"},
    {u"TELVARO \"12\\\"", 2, u"12\""},

    // Code units are compared whole: these have the low byte of a quote,
    // a backslash, a space and a tab, and are none of them.
    {u"TELVARO \u012212\u0122 34", 3, u"\u012212\u0122"},
    {u"TELVARO \u015C\"12 34\"", 2, u"\u015C12 34"},
    {u"TELVARO 12\u012034\u0109", 2, u"12\u012034\u0109"},
    // Surrogates pass through as they are, paired or not.
    {u"TELVARO \U0001D7D9 \xD800", 3, u"\U0001D7D9"},
    {u"\xDC00 \xDC00\xD800", 2, u"\xDC00\xD800"},
};

class SplitCommandLine : public testing::TestWithParam<split_case> {};

TEST_P(SplitCommandLine, GivesTheRuntimesCountAndSecondArgument) {
    const split_case& row = GetParam();
    const std::u16string line(row.line);
    // Exactly as long as the longest second argument the line can give and
    // its terminating zero, so AddressSanitizer catches a write past it.
    std::vector<char16_t> buffer(line.size() + 1, u'#');

    const std::size_t count = split_command_line(line.c_str(), std::span<char16_t>(buffer));
    const std::u16string_view second_argument(buffer.data());
    EXPECT_EQ(count, row.count) << "line " << escaped_units(row.line);
    EXPECT_EQ(second_argument, row.second_argument)
        << "line " << escaped_units(row.line) << " gives " << escaped_units(second_argument) << ", not "
        << escaped_units(row.second_argument);
}

INSTANTIATE_TEST_SUITE_P(Table, SplitCommandLine, testing::ValuesIn(split_cases));

// The longest line Windows passes, with the longest second argument it can
// hold: after an empty program name and one space, 32,765 digits. A buffer
// of the longest command line's size takes it whole. The line's length is
// Windows' own, so a buffer even one unit shorter fails.
TEST(SplitCommandLine, TakesTheLongestSecondArgumentWhole) {
    const std::u16string digits(longest_windows_command_line - 2, u'7');
    const std::u16string line = u" " + digits;

    std::vector<char16_t> buffer(telvaro::longest_command_line, u'#');
    EXPECT_EQ(split_command_line(line.c_str(), std::span<char16_t>(buffer)), 2U);
    const std::u16string_view second_argument(buffer.data());
    EXPECT_EQ(second_argument.size(), digits.size());
    EXPECT_TRUE(second_argument == digits);
}

// A buffer too short for the second argument gets as much as fits and its
// terminating zero, and not one unit more; the count is the same whatever
// the buffer. Guard units after the buffer show any write past it.
constexpr std::u16string_view cut_line = u"TELVARO \"12 34\"5\\\\\\\"6 78";
constexpr std::u16string_view cut_second_argument = u"12 345\\\"6";

testing::AssertionResult splits_into_a_buffer_of(std::size_t size) {
    const std::u16string line(cut_line);
    constexpr std::size_t guard_units = 4;
    std::vector<char16_t> storage(size + guard_units, u'#');

    const std::size_t count = split_command_line(line.c_str(), std::span<char16_t>(storage.data(), size));
    if (count != 3) {
        return testing::AssertionFailure() << "a buffer of " << size << " gives the count " << count;
    }
    const std::size_t kept = size > 0 ? size - 1 : 0;
    if (size > 0 && (std::u16string_view(storage.data(), kept) != cut_second_argument.substr(0, kept) ||
                     storage[kept] != u'\0')) {
        return testing::AssertionFailure() << "a buffer of " << size << " holds "
                                           << escaped_units(std::u16string_view(storage.data(), size));
    }
    if (!std::all_of(storage.begin() + static_cast<std::ptrdiff_t>(size), storage.end(),
                     [](char16_t unit) { return unit == u'#'; })) {
        return testing::AssertionFailure() << "a buffer of " << size << " is written past its end";
    }
    return testing::AssertionSuccess();
}

TEST(SplitCommandLine, NeverWritesPastAShortBuffer) {
    for (std::size_t size = 0; size <= cut_second_argument.size() + 1; ++size) {
        EXPECT_TRUE(splits_into_a_buffer_of(size));
    }
}

}  // namespace
