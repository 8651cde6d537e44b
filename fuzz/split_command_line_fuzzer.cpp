// Feeds arbitrary bytes, read as UTF-16 code units two bytes each with the
// low byte first, to split_command_line in two ways. As a command line (the
// units before the first zero unit), split into a buffer exactly as long as
// the line and its zero, the most a second argument can take, and into a
// short one of a size the first byte picks: AddressSanitizer catches a write
// past either, the count may not depend on the buffer, and the short buffer
// must hold the start of what the long one holds. As an argument vector (the
// units between zero units, the program name first): quoted into a command
// line by the rules a parent follows, then split, it must give back its count
// and its second argument. Any disagreement aborts, which libFuzzer and the
// replay main both report as a failure.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "support/command_line_quoting.h"
#include "support/escaped.h"

namespace {

using telvaro::testing::escaped_units;

[[noreturn]] void fail(std::u16string_view line, const std::string& what) {
    std::cerr << "line " << escaped_units(line) << ": " << what << '\n' << std::flush;
    std::abort();
}

struct split_result {
    std::size_t count;
    std::u16string second_argument;
};

// Splits line into a buffer of exactly buffer_size units, allocated on its
// own so AddressSanitizer sees its end.
split_result split(const std::u16string& line, std::size_t buffer_size) {
    std::vector<char16_t> buffer(buffer_size);
    const std::size_t count = telvaro::split_command_line(line.c_str(), std::span<char16_t>(buffer));
    // A terminating zero is written whenever there is room for one.
    const auto end = std::ranges::find(buffer, u'\0');
    if (buffer_size > 0 && end == buffer.end()) {
        fail(line, "no terminating zero in a buffer of " + std::to_string(buffer_size));
    }
    return {count, std::u16string(buffer.begin(), end)};
}

void check_line(const std::u16string& line, std::size_t short_size) {
    const split_result whole = split(line, line.size() + 1);
    const split_result cut = split(line, short_size);
    if (cut.count != whole.count) {
        fail(line, "a buffer of " + std::to_string(short_size) + " gives the count " +
                       std::to_string(cut.count) + ", a long one " + std::to_string(whole.count));
    }
    // All of the second argument that fits before the terminating zero.
    const std::size_t room = short_size > 0 ? short_size - 1 : 0;
    if (cut.second_argument != whole.second_argument.substr(0, room)) {
        fail(line, "a buffer of " + std::to_string(short_size) + " holds " +
                       escaped_units(std::u16string_view(cut.second_argument)) + ", a long one " +
                       escaped_units(std::u16string_view(whole.second_argument)));
    }
}

void check_round_trip(std::vector<std::u16string> arguments) {
    // A program name holds no double quote, and the rules for it give none.
    std::erase(arguments.front(), u'"');
    std::u16string line;
    telvaro::testing::append_quoted_program<char16_t>(line, arguments.front());
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        line += u' ';
        telvaro::testing::append_quoted_argument<char16_t>(line, arguments[i]);
    }
    const split_result result = split(line, line.size() + 1);
    const std::u16string expected = arguments.size() >= 2 ? arguments[1] : u"";
    if (result.count != arguments.size() || result.second_argument != expected) {
        fail(line, "gives " + std::to_string(result.count) + " arguments, the second " +
                       escaped_units(std::u16string_view(result.second_argument)) + ", not " +
                       std::to_string(arguments.size()) + " and " +
                       escaped_units(std::u16string_view(expected)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::u16string> units_between_zeros(1);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8U));
        if (unit == u'\0') {
            units_between_zeros.emplace_back();
        } else {
            units_between_zeros.back() += unit;
        }
    }
    constexpr std::size_t short_sizes = 8;
    check_line(units_between_zeros.front(), size > 0 ? data[0] % short_sizes : 0);
    check_round_trip(units_between_zeros);
    return 0;
}
