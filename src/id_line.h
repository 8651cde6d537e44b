#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace telvaro {

// The line's fixed texts are functions the compiler evaluates, not
// std::string_view constants: an unoptimised build keeps such a constant in
// memory, and the pointer it holds would be a relocation for the kernel-only
// TELVARO, which has nothing to apply one (src/platform/linux/runtime.cmake).
consteval std::string_view id_line_prefix() noexcept {
    return "\"ID\"=hex:";
}
// Written by the line itself, not left to a text-mode stream, so every
// platform and every kind of standard output gets the same bytes.
consteval std::string_view id_line_end() noexcept {
    return "\r\n";
}
// At most two hexadecimal digits for each of the two bytes, a comma between.
inline constexpr std::size_t id_line_capacity = id_line_prefix().size() + 2 + 1 + 2 + id_line_end().size();

// One registry value line, as the bytes that go to standard output.
struct id_line {
    std::array<char, id_line_capacity> bytes{};
    std::size_t size = 0;

    [[nodiscard]] constexpr std::string_view text() const noexcept {
        return {bytes.data(), size};
    }
    // The character count a print of this line reports: the CR LF line end
    // counts as one character, so 13, 14 or 15.
    [[nodiscard]] constexpr int reported_length() const noexcept {
        return static_cast<int>(size - id_line_end().size() + 1);
    }
};

namespace detail {

consteval std::string_view hex_digits() noexcept {
    return "0123456789abcdef";
}

// Writes byte in lowercase hexadecimal with no leading zero, one or two
// characters, and returns the position after it.
constexpr char* put_hex_byte(char* out, std::uint32_t byte) noexcept {
    if (byte > 0xFU) {
        *out++ = hex_digits()[byte >> 4U];
    }
    *out++ = hex_digits()[byte & 0xFU];
    return out;
}

constexpr char* put_text(char* out, std::string_view text) noexcept {
    for (const char c : text) {
        *out++ = c;
    }
    return out;
}

}  // namespace detail

// Formats the line of a registry export file that gives the binary value ID
// the two low bytes of value, least significant first, each in lowercase
// hexadecimal without leading zeros: 1234 gives "ID"=hex:d2,4 and CR LF.
// Bits 16 to 31 of value are dropped.
constexpr id_line format_id_line(std::int32_t value) noexcept {
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint32_t low_byte = bits & 0xFFU;
    const std::uint32_t second_byte = (bits & 0xFF00U) >> 8U;

    id_line line;
    char* out = line.bytes.data();
    out = detail::put_text(out, id_line_prefix());
    out = detail::put_hex_byte(out, low_byte);
    *out++ = ',';
    out = detail::put_hex_byte(out, second_byte);
    out = detail::put_text(out, id_line_end());
    line.size = static_cast<std::size_t>(out - line.bytes.data());
    return line;
}

// The longest line fills the buffer exactly. Evaluated by the compiler, a
// buffer too short for it is a write out of bounds and fails the build.
static_assert(format_id_line(0xFFFF).size == id_line_capacity);

}  // namespace telvaro
