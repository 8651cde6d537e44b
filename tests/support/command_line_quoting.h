#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace telvaro::testing {

// Appends argument to a Windows command line so that the C runtime's split
// gives it back unchanged, whatever the code unit type. An argument with
// white space or a quote in it, or an empty one, is quoted; inside quotes,
// backslashes are plain unless a quote follows them, so backslashes before a
// quote (an escaped one, or the closing one) are doubled, and an escaped
// quote gets one more.
template <typename CodeUnit>
void append_quoted_argument(std::basic_string<CodeUnit>& line, std::basic_string_view<CodeUnit> argument) {
    constexpr auto quote = static_cast<CodeUnit>('"');
    constexpr auto backslash = static_cast<CodeUnit>('\\');
    const auto needs_quotes = [](CodeUnit unit) {
        return unit == ' ' || unit == '\t' || unit == '\n' || unit == '\v' || unit == quote;
    };
    if (!argument.empty() && std::none_of(argument.begin(), argument.end(), needs_quotes)) {
        line += argument;
        return;
    }
    line += quote;
    std::size_t backslashes = 0;
    for (const CodeUnit unit : argument) {
        if (unit == backslash) {
            ++backslashes;
            continue;
        }
        line.append(unit == quote ? (2 * backslashes) + 1 : backslashes, backslash);
        backslashes = 0;
        line += unit;
    }
    line.append(2 * backslashes, backslash);
    line += quote;
}

// Appends the program's own entry, which is read by other rules: quotes only
// group and a backslash is always plain. A program name holds no quote, so
// quoting it whole is always right.
template <typename CodeUnit>
void append_quoted_program(std::basic_string<CodeUnit>& line, std::basic_string_view<CodeUnit> program) {
    constexpr auto quote = static_cast<CodeUnit>('"');
    line += quote;
    line += program;
    line += quote;
}

}  // namespace telvaro::testing
