// The command line split against the C runtime itself. Random command lines
// from a fixed seed are given through CreateProcessW to c_runtime_arguments,
// which reports the argument count and second argument that msvcrt.dll and
// ucrtbase.dll made of its line, and to TELVARO.exe. For every line the two
// runtimes must agree, the core's split must give exactly what they gave, and
// TELVARO must print and exit with what that count and argument imply, as the
// reference model reads them.
#include <array>
#include <cstddef>
#include <cstdint>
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
#include "support/escaped.h"
#include "support/process_windows.h"
#include "support/reference_model.h"

namespace {

using telvaro::testing::escaped_units;
using telvaro::testing::run_command_line;

const std::string program = TELVARO_PATH;
const std::string c_runtime_arguments = C_RUNTIME_ARGUMENTS_PATH;

constexpr std::uint32_t seed = 20240616;
constexpr int line_count = 300;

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

void PrintTo(const runtime_split& split, std::ostream* out) {
    *out << shown(split);
}

// What c_runtime_arguments reported for one command line.
struct runtime_report {
    std::wstring command_line;
    runtime_split msvcrt;
    runtime_split ucrtbase;
};

// Reads the code units after a label, in hexadecimal, to the end of its line.
std::wstring read_units(std::istringstream& fields) {
    std::wstring units;
    unsigned unit = 0;
    while (fields >> std::hex >> unit) {
        units += static_cast<wchar_t>(unit);
    }
    return units;
}

// Reads a report; a line missing or in another form fails the test.
testing::AssertionResult read_report(const std::string& text, runtime_report& report) {
    std::istringstream lines(text);
    std::string line;
    const auto next_fields = [&](std::string_view label, std::istringstream& fields) {
        if (!std::getline(lines, line) || line.compare(0, label.size(), label) != 0) {
            return false;
        }
        fields.str(line.substr(label.size()));
        return true;
    };
    const auto read_split = [&](std::string_view label, runtime_split& split) {
        std::istringstream fields;
        if (!next_fields(label, fields) || !(fields >> std::dec >> split.count)) {
            return false;
        }
        split.second_argument = read_units(fields);
        return true;
    };
    std::istringstream fields;
    if (!next_fields("command line:", fields)) {
        return testing::AssertionFailure() << "no command line in the report " << text;
    }
    report.command_line = read_units(fields);
    if (!read_split("msvcrt.dll:", report.msvcrt) || !read_split("ucrtbase.dll:", report.ucrtbase)) {
        return testing::AssertionFailure() << "no split in the report " << text;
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
// spaces and tabs, other white space), digits and signs, so that a wrong
// split changes the number TELVARO reads, and code units beyond ASCII,
// some of them with the low byte of a quote, a backslash, a space, a tab or
// a digit.
class command_line_generator {
public:
    std::wstring next() {
        for (;;) {
            std::wstring line = program_name();
            if (line.empty() || chance(2)) {
                line += pick(separators);
            }
            const std::size_t pieces = below(12);
            for (std::size_t i = 0; i < pieces; ++i) {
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

    std::size_t below(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }
    bool chance(std::size_t one_in) {
        return below(one_in) == 0;
    }
    template <std::size_t size>
    std::wstring_view pick(const std::array<std::wstring_view, size>& choices) {
        return choices[below(size)];
    }

    std::wstring program_name() {
        if (!chance(4)) {
            return std::wstring(pick(program_names));
        }
        std::wstring name;
        for (std::size_t pieces = 1 + below(4); pieces > 0; --pieces) {
            const std::wstring next = piece();
            if (next.find_first_of(L" \t") == std::wstring::npos) {
                name += next;
            }
        }
        return name;
    }

    std::wstring piece() {
        switch (below(10)) {
            case 0:
            case 1:
            case 2:
            case 3: {
                // A number of one to eleven digits.
                const std::uint64_t number =
                    std::uniform_int_distribution<std::uint64_t>(0, 99'999'999'999)(random_);
                return std::to_wstring(number >> (4 * below(10)));
            }
            case 4:
                return std::wstring(pick(separators));
            case 5:
                return std::wstring(pick(quotes));
            case 6:
                return std::wstring(1 + below(4), L'\\') + (chance(2) ? L"\"" : L"");
            default:
                return std::wstring(pick(other_pieces));
        }
    }

    std::mt19937 random_{seed};
};

// The output and status of TELVARO for what the runtime gave wmain, from the
// reference model. A code unit beyond ASCII is neither white space nor a
// digit, as a byte of 0x80 is not.
struct expected_run {
    std::string output;
    int status;
};

expected_run expected_for(const runtime_split& split) {
    if (split.count != 2) {
        return {"Usage: TELVARO decimaltoconvert", 31};
    }
    std::string bytes;
    for (const wchar_t unit : split.second_argument) {
        bytes += unit < 0x80 ? static_cast<char>(unit) : '\x80';
    }
    const std::string line = telvaro::reference::id_line(telvaro::reference::read_decimal(bytes));
    // The line end is counted as one character.
    return {line, static_cast<int>(line.size()) - 1};
}

TEST(CommandLineAgainstTheCRuntime, RandomLines) {
    command_line_generator lines;
    int converted = 0;
    for (int i = 0; i < line_count; ++i) {
        const std::wstring line = lines.next();
        const std::string where = "line " + std::to_string(i) + " of seed " + std::to_string(seed) + ", " +
                                  escaped_units(std::wstring_view(line));

        const auto reference_run = run_command_line(c_runtime_arguments, line);
        ASSERT_EQ(reference_run.exit_code, 0) << where << ": " << reference_run.standard_output;
        runtime_report report;
        ASSERT_TRUE(read_report(reference_run.standard_output, report)) << where;
        // Otherwise the runtimes split some other line than this one.
        ASSERT_EQ(report.command_line, line)
            << where << ": the program saw " << escaped_units(std::wstring_view(report.command_line));
        EXPECT_EQ(report.msvcrt, report.ucrtbase) << where << ": msvcrt.dll and ucrtbase.dll disagree";

        std::vector<wchar_t> buffer(line.size() + 1);
        runtime_split split;
        split.count = telvaro::split_command_line(line.c_str(), std::span<wchar_t>(buffer));
        split.second_argument = buffer.data();
        EXPECT_EQ(split, report.msvcrt) << where << ": the split, then the runtime";

        const expected_run expected = expected_for(report.msvcrt);
        const auto run = run_command_line(program, line);
        EXPECT_EQ(run.standard_output, expected.output)
            << where << ": the runtime gives " << shown(report.msvcrt);
        EXPECT_EQ(run.exit_code, expected.status) << where << ": the runtime gives " << shown(report.msvcrt);
        EXPECT_EQ(run.standard_error, "") << where;
        converted += report.msvcrt.count == 2 ? 1 : 0;
    }
    std::cout << line_count << " random command lines from seed " << seed << ", " << converted
              << " of them with one argument\n";
}

}  // namespace
