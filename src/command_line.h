#pragma once

#include <cstddef>
#include <span>

#include "decimal_reader.h"

namespace telvaro {

// The most UTF-16 code units a Windows command line holds, its terminating
// zero included: a process keeps the length of its command line in bytes in
// 16 bits. Splitting never lengthens an argument, so a buffer this long takes
// the second argument of any command line whole.
inline constexpr std::size_t longest_command_line = 32767;

namespace detail {

// Only spaces and tabs separate arguments; a line feed or any other white
// space is part of the argument it stands in.
template <code_unit CodeUnit>
constexpr bool is_argument_separator(CodeUnit unit) noexcept {
    return unit == ' ' || unit == '\t';
}

// The second argument as it is decoded: as many code units as the buffer
// holds before its terminating zero. What does not fit is dropped, so no
// input can write past the buffer.
template <code_unit CodeUnit>
class argument_text {
public:
    constexpr explicit argument_text(std::span<CodeUnit> buffer) noexcept : buffer_(buffer) {}

    constexpr void append(CodeUnit unit) noexcept {
        if (size_ + 1 < buffer_.size()) {
            buffer_[size_++] = unit;
        }
    }
    constexpr void append(CodeUnit unit, std::size_t count) noexcept {
        for (; count > 0; --count) {
            append(unit);
        }
    }
    constexpr void terminate() noexcept {
        if (!buffer_.empty()) {
            buffer_[size_] = 0;
        }
    }

private:
    std::span<CodeUnit> buffer_;
    std::size_t size_ = 0;
};

// Steps past the program's entry at the start of line. It runs to the first
// space or tab outside double quotes; a double quote only switches quoting
// on and off, and a backslash is a plain character, since a file name holds
// neither a quote nor an escape.
template <code_unit CodeUnit>
constexpr const CodeUnit* skip_program_name(const CodeUnit* cursor) noexcept {
    bool quoted = false;
    for (; *cursor != 0 && (quoted || !is_argument_separator(*cursor)); ++cursor) {
        if (*cursor == '"') {
            quoted = !quoted;
        }
    }
    return cursor;
}

// Steps past the argument that starts at cursor, undoing its quoting, and
// hands its code units to text when there is one.
//
// 2n backslashes and a double quote give n backslashes, and the quote
// switches quoting on or off; 2n + 1 backslashes and a double quote give n
// backslashes and a literal quote. Inside quotes, two double quotes give one
// literal quote, and quoting goes on. Other backslashes are plain characters.
// A space or tab outside quotes ends the argument, and so does the end of
// the line, even inside quotes.
template <code_unit CodeUnit>
constexpr const CodeUnit* read_argument(const CodeUnit* cursor, argument_text<CodeUnit>* text) noexcept {
    const auto keep = [text](CodeUnit unit, std::size_t count = 1) noexcept {
        if (text != nullptr) {
            text->append(unit, count);
        }
    };
    bool quoted = false;
    for (;;) {
        std::size_t backslashes = 0;
        for (; *cursor == '\\'; ++cursor) {
            ++backslashes;
        }
        bool literal = true;
        if (*cursor == '"') {
            if (backslashes % 2 == 0) {
                if (quoted && cursor[1] == '"') {
                    // The first of two quotes is dropped, the second kept.
                    ++cursor;
                } else {
                    literal = false;
                    quoted = !quoted;
                }
            }
            backslashes /= 2;
        }
        keep('\\', backslashes);
        if (*cursor == 0 || (!quoted && is_argument_separator(*cursor))) {
            return cursor;
        }
        if (literal) {
            keep(*cursor);
        }
        ++cursor;
    }
}

}  // namespace detail

// Splits a zero-terminated Windows command line into arguments as
// Microsoft's C runtime does for wmain, and gives their count, the program's
// own entry included. The second entry, the one argument the command reads,
// is written to second_argument with a terminating zero; it is empty when
// there is none, and cut short only where it does not fit. Nothing is written
// outside second_argument, and nothing is allocated: the line is walked once.
template <code_unit CodeUnit>
constexpr std::size_t split_command_line(const CodeUnit* line, std::span<CodeUnit> second_argument) noexcept {
    detail::argument_text<CodeUnit> text(second_argument);
    const CodeUnit* cursor = detail::skip_program_name(line);
    std::size_t count = 1;
    for (;;) {
        while (detail::is_argument_separator(*cursor)) {
            ++cursor;
        }
        if (*cursor == 0) {
            break;
        }
        ++count;
        cursor = detail::read_argument(cursor, count == 2 ? &text : nullptr);
    }
    text.terminate();
    return count;
}

}  // namespace telvaro
