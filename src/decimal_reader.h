#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace telvaro {

// A character type an argument can arrive in: bytes on POSIX, UTF-16 code
// units in wchar_t on Windows. char16_t holds UTF-16 where wchar_t is 32 bits
// wide, as on Linux, so the Windows reading can be tested there.
template <typename CodeUnit>
concept code_unit =
    std::same_as<CodeUnit, char> || std::same_as<CodeUnit, wchar_t> || std::same_as<CodeUnit, char16_t>;

namespace detail {

// The classification is fixed and compares code units as numbers: a code
// unit of 0x80 or above is neither white space nor a digit, whatever the
// platform's locale or code page makes of it, so a byte string and a UTF-16
// string read alike.
constexpr bool is_space(std::uint32_t unit) noexcept {
    return unit == ' ' || (unit >= '\t' && unit <= '\r');
}

constexpr bool is_digit(std::uint32_t unit) noexcept {
    return unit >= '0' && unit <= '9';
}

// The longest run of digits read before it is folded into the number, and
// the powers of ten that fold runs of each length. The table lives here, not
// in read_decimal, so that it is one read-only object whatever the compiler
// and optimisation: GCC, optimising for size, put a local one in writable
// data, in a section of its own.
inline constexpr std::size_t digit_run_length = 8;
inline constexpr std::array<std::uint32_t, digit_run_length + 1> powers_of_ten = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};

}  // namespace detail

// Reads the decimal number at the start of a zero-terminated string of code
// units.
//
// Leading white space (tab, line feed, vertical tab, form feed, carriage
// return, space) is skipped, one optional '+' or '-' is read, then the run of
// digits '0' to '9'. Reading stops at the first other code unit; the rest of
// the text is ignored. Text without digits reads as 0.
//
// The arithmetic wraps modulo 2^32 and is never checked for overflow, so the
// low bits of the result always equal the signed digit run reduced modulo
// 2^32, however long the run is.
template <code_unit CodeUnit>
constexpr std::int32_t read_decimal(const CodeUnit* text) noexcept {
    // Code units are compared as unsigned numbers, so a char of 0xA0 is 160,
    // never a negative value.
    const auto unit_at = [](const CodeUnit* cursor) noexcept {
        return static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<CodeUnit>>(*cursor));
    };
    const CodeUnit* cursor = text;

    // White space.
    while (detail::is_space(unit_at(cursor))) {
        ++cursor;
    }

    // One sign at most; white space after it is not skipped.
    const bool negative = unit_at(cursor) == '-';
    if (negative || unit_at(cursor) == '+') {
        ++cursor;
    }

    // Digits. Unsigned arithmetic gives the wrap-around modulo 2^32 without
    // undefined behaviour. They are read in runs of up to eight: a run's own
    // value always fits 32 bits, and runs start from zero, so the processor
    // works on the next run while the last one is folded in with a single
    // multiply and add. Folding digit by digit would make every digit wait
    // for the one before it. A code unit is read only after the one before
    // it turned out to be a digit, so nothing past the end is touched.
    constexpr std::size_t run_length = detail::digit_run_length;
    std::uint32_t magnitude = 0;
    for (;;) {
        std::uint32_t run = 0;
        std::size_t digits = 0;
        for (; digits < run_length && detail::is_digit(unit_at(cursor + digits)); ++digits) {
            run = run * 10U + (unit_at(cursor + digits) - '0');
        }
        magnitude = magnitude * detail::powers_of_ten[digits] + run;
        cursor += digits;
        if (digits < run_length) {
            break;
        }
    }

    const std::uint32_t bits = negative ? 0U - magnitude : magnitude;
    // Two's-complement reinterpretation; well defined since C++20.
    return static_cast<std::int32_t>(bits);
}

}  // namespace telvaro
