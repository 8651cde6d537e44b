#pragma once

#include <cstddef>
#include <string_view>

#include "decimal_reader.h"
#include "id_line.h"

namespace telvaro {

// Written, with no line end, for any argument count other than one. A
// function, like the line's texts in id_line.h.
consteval std::string_view usage_text() noexcept {
    return "Usage: TELVARO decimaltoconvert";
}

// The exit status of a run whose text did not reach standard output in full
// (a POSIX shell sees 255).
inline constexpr int write_failed_status = -1;

// What one run prints: the usage text, or the registry value line.
struct command_output {
    bool shows_usage = true;
    id_line line;  // Holds the text only when shows_usage is false.

    [[nodiscard]] constexpr std::string_view text() const noexcept {
        return shows_usage ? usage_text() : line.text();
    }
    // The character count that the exit status reports on success: 31 for
    // the usage text, 13 to 15 for the line (its line end counted once).
    [[nodiscard]] constexpr int reported_length() const noexcept {
        return shows_usage ? static_cast<int>(usage_text().size()) : line.reported_length();
    }
};

// Decides what the command prints for its argument count, the program's own
// entry included, and the text of the second entry. Exactly one argument is
// converted; any other count gives the usage text, and the text is then
// never read.
template <code_unit CodeUnit>
constexpr command_output convert_argument(std::size_t argument_count, const CodeUnit* argument) noexcept {
    command_output output;
    if (argument_count != 2) {
        return output;
    }
    output.shows_usage = false;
    output.line = format_id_line(read_decimal(argument));
    return output;
}

// The same decision for an argument vector, the program's own entry first,
// which is never looked at.
template <code_unit CodeUnit>
constexpr command_output convert_arguments(int argc, const CodeUnit* const* argv) noexcept {
    // The second entry exists only from a count of two on.
    return convert_argument(static_cast<std::size_t>(argc), argc >= 2 ? argv[1] : nullptr);
}

// The process exit status once output has been written, or has failed to be.
[[nodiscard]] constexpr int exit_status(const command_output& output, bool written_in_full) noexcept {
    return written_in_full ? output.reported_length() : write_failed_status;
}

}  // namespace telvaro
