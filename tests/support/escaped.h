#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace telvaro::testing {

// Shows bytes as a C++ string literal, every byte outside printable ASCII as a
// three-digit octal escape, so a failure message names its input exactly and
// the input can be pasted back into a test. Octal rather than hex, since a hex
// escape would swallow the digits that follow it.
inline std::string escaped(std::string_view bytes) {
    std::string shown = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            shown += '\\';
            shown += static_cast<char>('0' + (byte >> 6U));
            shown += static_cast<char>('0' + ((byte >> 3U) & 7U));
            shown += static_cast<char>('0' + (byte & 7U));
        }
    }
    shown += '"';
    return shown;
}

// Shows UTF-16 code units (char16_t, or wchar_t on Windows) as a C++ UTF-16
// string literal: printable ASCII as it is, every other unit as a \u escape
// of four hex digits, which takes exactly four and so never swallows what
// follows. A lone surrogate shows as its escape too, though a C++ literal
// cannot hold one.
template <typename CodeUnit>
std::string escaped_units(std::basic_string_view<CodeUnit> units) {
    constexpr std::string_view hex_digits = "0123456789abcdef";
    std::string shown = "u\"";
    for (const CodeUnit unit : units) {
        const auto value = static_cast<std::uint32_t>(unit) & 0xFFFFU;
        if (unit == '"' || unit == '\\') {
            shown += '\\';
            shown += static_cast<char>(value);
        } else if (value >= 0x20 && value < 0x7F) {
            shown += static_cast<char>(value);
        } else {
            shown += "\\u";
            for (const unsigned shift : {12U, 8U, 4U, 0U}) {
                shown += hex_digits[(value >> shift) & 0xFU];
            }
        }
    }
    shown += '"';
    return shown;
}

}  // namespace telvaro::testing
