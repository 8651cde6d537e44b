// The command line split against the C runtime itself. Random command lines
// from a fixed seed are given through CreateProcessW to c_runtime_arguments,
// which reports the argument count and second argument that msvcrt.dll and
// ucrtbase.dll made of its line, and to TELVARO.exe. For every line the two
// runtimes must agree, the core's split must give exactly what they gave, and
// TELVARO must print and exit with what that count and argument imply, as the
// reference model reads them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iostream>
#include <ostream>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "command_line.h"
#include "support/digit_run.h"
#include "support/escaped.h"
#include "support/process_windows.h"
#include "support/reference_model.h"
#include "support/windows_limits.h"

namespace {

using telvaro::testing::escaped_units;
using telvaro::testing::run_command_line;

const std::string program = TELVARO_PATH;
const std::string c_runtime_arguments = C_RUNTIME_ARGUMENTS_PATH;

// What a C runtime gave wmain.
struct runtime_split {
    std::size_t count = 0;
    std::wstring second_argument;

    bool operator==(const runtime_split&) const = default;
};

std::string shown(const runtime_split& split) {
    return std::to_string(split.count) + " arguments, the second " +
           escaped_units(std::wstring_view(split.second_argument));
}

// Reads the next line of a report, "label: number number ...", its numbers
// in hexadecimal; empty when the line is missing, another, or holds
// anything else.
std::vector<unsigned> read_report_line(std::istream& report, std::string_view label) {
    std::string line;
    if (!std::getline(report, line) || !line.starts_with(label)) {
        return {};
    }
    std::istringstream fields(line.substr(label.size()));
    std::vector<unsigned> numbers;
    unsigned number = 0;
    while (fields >> std::hex >> number) {
        numbers.push_back(number);
    }
    return fields.eof() ? numbers : std::vector<unsigned>{};
}

// A count, then the second argument's code units.
runtime_split split_of(const std::vector<unsigned>& numbers) {
    runtime_split split;
    if (!numbers.empty()) {
        split.count = numbers.front();
        for (auto unit = numbers.begin() + 1; unit != numbers.end(); ++unit) {
            split.second_argument += static_cast<wchar_t>(*unit);
        }
    }
    return split;
}

// Runs the program at path with line. A run that cannot be made at all fails
// the check like a wrong result, so that the failure names the line too.
testing::AssertionResult run_with(const std::string& path, const std::wstring& line,
                                  telvaro::testing::process_result& run) {
    try {
        run = run_command_line(path, line);
    } catch (const std::exception& error) {
        return testing::AssertionFailure() << error.what();
    }
    return testing::AssertionSuccess();
}

// Runs c_runtime_arguments with line and gives what its C runtimes made of
// it. The program must have seen line itself, and msvcrt.dll and
// ucrtbase.dll must agree.
testing::AssertionResult ask_the_runtime(const std::wstring& line, runtime_split& split) {
    telvaro::testing::process_result run;
    if (testing::AssertionResult started = run_with(c_runtime_arguments, line, run); !started) {
        return started;
    }
    std::istringstream report(run.standard_output);
    const std::vector<unsigned> seen = read_report_line(report, "command line:");
    const std::vector<unsigned> msvcrt = read_report_line(report, "msvcrt.dll:");
    const std::vector<unsigned> ucrtbase = read_report_line(report, "ucrtbase.dll:");
    if (run.exit_code != 0 || seen.empty() || msvcrt.empty() || ucrtbase.empty()) {
        return testing::AssertionFailure()
               << "c_runtime_arguments exited " << run.exit_code << " and reported " << run.standard_output;
    }
    if (!std::ranges::equal(seen, line)) {
        return testing::AssertionFailure() << "c_runtime_arguments saw another line: " << run.standard_output;
    }
    split = split_of(msvcrt);
    if (split_of(ucrtbase) != split) {
        return testing::AssertionFailure()
               << "msvcrt.dll gives " << shown(split) << ", ucrtbase.dll " << shown(split_of(ucrtbase));
    }
    return testing::AssertionSuccess();
}

// The core's split of line gives exactly what the runtime gave.
testing::AssertionResult splits_as(const std::wstring& line, const runtime_split& expected) {
    std::vector<wchar_t> buffer(line.size() + 1);
    runtime_split split;
    split.count = telvaro::split_command_line(line.c_str(), std::span<wchar_t>(buffer));
    split.second_argument = buffer.data();
    if (split != expected) {
        return testing::AssertionFailure()
               << "the split gives " << shown(split) << ", the runtime " << shown(expected);
    }
    return testing::AssertionSuccess();
}

// TELVARO.exe, started with line, prints and exits with what the runtime's
// count and second argument imply as the reference model reads them. A code
// unit beyond ASCII is neither white space nor a digit, as a byte of 0x80 is
// not.
testing::AssertionResult telvaro_follows(const std::wstring& line, const runtime_split& split) {
    std::string expected_output = "Usage: TELVARO decimaltoconvert";
    if (split.count == 2) {
        std::string bytes;
        for (const wchar_t unit : split.second_argument) {
            bytes += unit < 0x80 ? static_cast<char>(unit) : '\x80';
        }
        expected_output = telvaro::reference::id_line(telvaro::reference::read_decimal(bytes));
    }
    // The line end is counted as one character.
    const int expected_status = static_cast<int>(expected_output.size()) - (split.count == 2 ? 1 : 0);

    telvaro::testing::process_result run;
    if (testing::AssertionResult started = run_with(program, line, run); !started) {
        return started;
    }
    if (run.standard_output != expected_output || run.exit_code != expected_status ||
        !run.standard_error.empty()) {
        return testing::AssertionFailure()
               << "the runtime gives " << shown(split) << ", and TELVARO printed "
               << telvaro::testing::escaped(run.standard_output) << " and exited " << run.exit_code
               << ", not " << telvaro::testing::escaped(expected_output) << " and " << expected_status
               << " (standard error " << telvaro::testing::escaped(run.standard_error) << ")";
    }
    return testing::AssertionSuccess();
}

// Wine's msvcrt.dll and ucrtbase.dll read the program name by the rules for
// arguments. Where an odd run of backslashes stands before a double quote in
// it, they take the quote as a literal one, where Microsoft's runtimes keep
// the backslashes as plain characters and let the quote switch quoting: the
// runtimes then disagree on where the program name ends. Such lines are left
// out; command_line_test.cpp holds Microsoft's reading of them. Any other
// difference in the program name changes only its own text, which neither
// TELVARO nor this test reads.
bool wine_reads_program_name_otherwise(std::wstring_view line) {
    bool quoted = false;
    std::size_t backslashes = 0;
    for (const wchar_t unit : line) {
        if (!quoted && (unit == L' ' || unit == L'\t')) {
            return false;
        }
        if (unit == L'"') {
            if (backslashes % 2 == 1) {
                return true;
            }
            quoted = !quoted;
        }
        backslashes = unit == L'\\' ? backslashes + 1 : 0;
    }
    return false;
}

// Random command lines: a program name of one of the forms a caller writes,
// or of random pieces, then random pieces of arguments. The pieces are the
// ones the rules treat apart (quotes, pairs of quotes, runs of backslashes,
// spaces and tabs, other white space), numbers and signs, so that a wrong
// split changes the number TELVARO reads, and code units beyond ASCII, some
// of them with the low byte of a quote, a backslash, a space, a tab or a
// digit.
class command_line_generator {
public:
    explicit command_line_generator(std::uint32_t seed) : engine_(seed) {}

    std::wstring next() {
        for (;;) {
            std::wstring line = program_name();
            if (line.empty() || pick(2) == 0) {
                line += pick_from(separators);
            }
            for (std::uint32_t pieces = pick(12); pieces > 0; --pieces) {
                line += piece();
            }
            // Wine gives a process started with an empty command line its
            // program's path instead, so that is no test of the split.
            if (!line.empty() && !wine_reads_program_name_otherwise(line)) {
                return line;
            }
        }
    }

private:
    static constexpr std::array<std::wstring_view, 3> separators = {L" ", L"\t", L" \t  "};
    static constexpr std::array<std::wstring_view, 8> program_names = {
        L"TELVARO",
        L"C:\\tools\\TELVARO.exe",
        L"\"C:\\Program Files\\TELVARO.exe\"",
        L"C:\\\"Program Files\"\\TELVARO.exe",
        L"\"TEL\"\"VARO\"",
        L"\"\"",
        // Empty: the line starts with a space or a tab.
        L"",
        // Open: the quote runs to the end of the line.
        L"\"C:\\Program Files\\TELVARO.exe",
    };
    static constexpr std::array<std::wstring_view, 2> quotes = {L"\"", L"\"\""};
    static constexpr std::array<std::wstring_view, 17> other_pieces = {
        L"-",
        L"+",
        L"a",
        L"\n",
        L"\v",
        L"\f",
        L"\r",
        // No-break and ideographic space, fullwidth digit one.
        L"\u00A0",
        L"\u3000",
        L"\uFF11",
        // The low byte of a quote, a backslash, a space, a tab, a digit one.
        L"\u0122",
        L"\u015C",
        L"\u0120",
        L"\u0109",
        L"\u0131",
        // A surrogate pair (a mathematical digit one), and a lone surrogate.
        L"\xD835\xDFD9",
        L"\xD800",
    };

    // The raw engine output is used rather than a distribution, whose results
    // differ between standard libraries, so a seed means the same lines with
    // every one.
    std::uint32_t pick(std::uint32_t bound) {
        return static_cast<std::uint32_t>(engine_() % bound);
    }
    template <std::size_t size>
    std::wstring_view pick_from(const std::array<std::wstring_view, size>& choices) {
        return choices[pick(size)];
    }

    std::wstring program_name() {
        if (pick(4) != 0) {
            return std::wstring(pick_from(program_names));
        }
        std::wstring name;
        for (std::uint32_t pieces = 1 + pick(4); pieces > 0; --pieces) {
            const std::wstring part = piece();
            if (part.find_first_of(L" \t") == std::wstring::npos) {
                name += part;
            }
        }
        return name;
    }

    std::wstring piece() {
        const std::uint32_t kind = pick(10);
        if (kind < 4) {
            // A number of one to ten digits.
            return std::to_wstring(engine_() >> pick(32));
        }
        if (kind < 5) {
            return std::wstring(pick_from(separators));
        }
        if (kind < 6) {
            return std::wstring(pick_from(quotes));
        }
        if (kind < 7) {
            std::wstring backslashes(1 + pick(4), L'\\');
            if (pick(2) == 0) {
                backslashes += L'"';
            }
            return backslashes;
        }
        return std::wstring(pick_from(other_pieces));
    }

    std::mt19937 engine_;
};

TEST(CommandLineAgainstTheCRuntime, RandomLines) {
    constexpr std::uint32_t seed = 20240616U;
    constexpr int line_count = 300;
    command_line_generator lines(seed);
    int converted = 0;
    for (int i = 0; i < line_count; ++i) {
        const std::wstring line = lines.next();
        const std::string where = "line " + std::to_string(i) + " of seed " + std::to_string(seed) + ", " +
                                  escaped_units(std::wstring_view(line));
        runtime_split split;
        ASSERT_TRUE(ask_the_runtime(line, split)) << where;
        EXPECT_TRUE(splits_as(line, split)) << where;
        EXPECT_TRUE(telvaro_follows(line, split)) << where;
        converted += split.count == 2 ? 1 : 0;
    }
    std::cout << line_count << " random command lines from seed " << seed << ", " << converted
              << " of them with one argument\n";
}

// The longest command line Windows starts a program with, its length as
// Windows documents it: with the program named apart, an empty program name,
// a space and 32,765 digits. The C runtime gives all of the digits as the
// one argument, and TELVARO must read every one of them: a last digit
// dropped changes the number.
TEST(CommandLineAgainstTheCRuntime, LongestLine) {
    const std::string digits =
        telvaro::testing::digit_run(telvaro::testing::longest_windows_command_line - 2);
    const std::wstring line = L" " + std::wstring(digits.begin(), digits.end());
    runtime_split split;
    ASSERT_TRUE(ask_the_runtime(line, split));
    EXPECT_EQ(split.count, 2U);
    EXPECT_EQ(split.second_argument.size(), digits.size());
    EXPECT_TRUE(telvaro_follows(line, split));
}

}  // namespace
