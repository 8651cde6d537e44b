#include "decimal_reader.h"

#include <cstdint>
#include <ios>
#include <ostream>
#include <string_view>

#include <gtest/gtest.h>

#include "support/escaped.h"

namespace {

using telvaro::read_decimal;
using telvaro::testing::escaped;

struct reader_case {
    const char* text;
    std::int32_t expected;
};

void PrintTo(const reader_case& row, std::ostream* out) {
    *out << "text " << escaped(row.text);
}

constexpr reader_case reader_cases[] = {
    // Plain numbers and leading zeros.
    {"1234", 1234},
    {"0", 0},
    {"007", 7},
    {"-0", 0},
    {"255", 255},
    {"65535", 65535},
    {"65536", 65536},

    // Signs: one at most, and no white space after it.
    {"+1234", 1234},
    {"-1", -1},
    {"-256", -256},
    {"-", 0},
    {"+", 0},
    {"+-5", 0},
    {"--5", 0},
    {"++5", 0},
    {"- 5", 0},
    {"+ 5", 0},

    // The six white-space bytes, and only those, are skipped before the sign.
    {"   +1234", 1234},
    {"\t-1", -1},
    {"\t\n\v\f\r 7", 7},
    {" \t -12", -12},
    // Octal escapes below, since a hex escape would swallow the digit after it.
    {"\2405", 0},  // No-break space (0xA0) in Latin-1: not white space.
    {"\2055", 0},  // Next line (0x85) in Latin-1: not white space.
    {"\0345", 0},  // File separator (0x1C): white space to some C libraries, not here.
    {"\1775", 0},  // Delete (0x7F).

    // Reading stops at the first byte that is not a digit.
    {"12abc", 12},
    {"12 34", 12},
    {"1e3", 1},
    {"0x10", 0},
    {"12\xB3", 12},    // Superscript three in Latin-1 is no digit.
    {"\xD9\xA3", 0},   // Arabic-Indic three in UTF-8 is no digit.
    {"12\00034", 12},  // Nothing past the terminating zero byte is read.

    // No digits at all.
    {"", 0},
    {"abc", 0},
    {" ", 0},

    // Wrap-around modulo 2^32, never saturation.
    {"2147483647", 2147483647},
    {"2147483648", INT32_MIN},
    {"-2147483648", INT32_MIN},
    {"-2147483649", 2147483647},
    {"4294967295", -1},
    {"4294967296", 0},
    {"4294967297", 1},
    {"-4294967296", 0},
    {"9223372036854775807", -1},
    {"9223372036854775808", 0},
    {"-9223372036854775809", -1},
    {"18446744073709551615", -1},
    {"18446744073709551616", 0},
    {"99999999999", 1215752191},
    {"1234567890123456789012345", 1038278521},
};

class ReadDecimal : public testing::TestWithParam<reader_case> {};

TEST_P(ReadDecimal, ReadsTheLeadingNumber) {
    const reader_case& row = GetParam();
    EXPECT_EQ(read_decimal(row.text), row.expected) << "text " << escaped(row.text);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadDecimal, testing::ValuesIn(reader_cases));

// What one code unit before the digit 5 makes of it: the six ASCII
// white-space units and '+' leave 5, '-' gives -5, a digit d gives d5, and
// any other unit stops the reading at once.
std::int32_t expected_before_five(std::uint32_t unit) {
    constexpr std::string_view white_space = "\t\n\v\f\r ";
    if (unit < 0x80 && (white_space.find(static_cast<char>(unit)) != std::string_view::npos || unit == '+')) {
        return 5;
    }
    if (unit == '-') {
        return -5;
    }
    if (unit >= '0' && unit <= '9') {
        return (static_cast<std::int32_t>(unit - '0') * 10) + 5;
    }
    return 0;
}

// What one code unit between the digits 5 and 7 makes of them: a digit d
// gives 5d7, any other unit ends the number at 5.
std::int32_t expected_between_five_and_seven(std::uint32_t unit) {
    return (unit >= '0' && unit <= '9') ? 500 + (static_cast<std::int32_t>(unit - '0') * 10) + 7 : 5;
}

TEST(ReadDecimalBytes, EveryByteBeforeADigitIsSkippedReadOrAStop) {
    for (std::uint32_t byte = 0x01; byte <= 0xFF; ++byte) {
        const char text[] = {static_cast<char>(byte), '5', '\0'};
        EXPECT_EQ(read_decimal(text), expected_before_five(byte)) << "text " << escaped(text);
    }
}

TEST(ReadDecimalBytes, EveryByteAfterADigitIsReadOrAStop) {
    for (std::uint32_t byte = 0x01; byte <= 0xFF; ++byte) {
        const char text[] = {'5', static_cast<char>(byte), '7', '\0'};
        EXPECT_EQ(read_decimal(text), expected_between_five_and_seven(byte)) << "text " << escaped(text);
    }
}

// Windows hands the arguments over as UTF-16 code units, in wchar_t, which is
// 16 bits there and 32 bits on Linux. Each unit is read as the number it is,
// never through a code page: every unit of 0x80 or above stops the reading,
// as a byte of 0x80 or above does, even one whose low byte is a digit (U+0135)
// or white space (U+3000, U+0120).
template <typename CodeUnit>
void expect_sixteen_bit_units_read_as_bytes_are(const char* type) {
    for (std::uint32_t unit = 0x0001; unit <= 0xFFFF; ++unit) {
        const CodeUnit before[] = {static_cast<CodeUnit>(unit), CodeUnit{'5'}, CodeUnit{}};
        const CodeUnit between[] = {CodeUnit{'5'}, static_cast<CodeUnit>(unit), CodeUnit{'7'}, CodeUnit{}};
        EXPECT_EQ(read_decimal(before), expected_before_five(unit))
            << type << " 0x" << std::hex << unit << " before a digit";
        EXPECT_EQ(read_decimal(between), expected_between_five_and_seven(unit))
            << type << " 0x" << std::hex << unit << " between digits";
    }
}

TEST(ReadDecimalWide, EverySixteenBitUnitIsSkippedReadOrAStopAsTheByteOfItsValue) {
    expect_sixteen_bit_units_read_as_bytes_are<char16_t>("char16_t");
    expect_sixteen_bit_units_read_as_bytes_are<wchar_t>("wchar_t");
}

// Where the type is wider than 16 bits, a unit is not cut to its low 16 or 8
// bits either: these have low bits that are a space, a tab, '+', '-' or '5'.
// On Linux wchar_t is signed, so 0xFFFFFF35 is a negative unit there.
template <typename CodeUnit>
void expect_wider_units_to_stop(const char* type) {
    constexpr std::uint32_t wide_units[] = {0x10020, 0x10009, 0x1002B, 0x1002D, 0x10035, 0x10135, 0xFFFFFF35};
    for (const std::uint32_t unit : wide_units) {
        const CodeUnit before[] = {static_cast<CodeUnit>(unit), CodeUnit{'5'}, CodeUnit{}};
        const CodeUnit between[] = {CodeUnit{'5'}, static_cast<CodeUnit>(unit), CodeUnit{'7'}, CodeUnit{}};
        EXPECT_EQ(read_decimal(before), 0) << type << " 0x" << std::hex << unit << " before a digit";
        EXPECT_EQ(read_decimal(between), 5) << type << " 0x" << std::hex << unit << " between digits";
    }
}

TEST(ReadDecimalWide, UnitsWiderThanSixteenBitsAreNeitherSpaceNorSignNorDigit) {
    if (sizeof(wchar_t) < 4) {
        GTEST_SKIP() << "wchar_t holds 16 bits here, so no unit is wider";
    }
    expect_wider_units_to_stop<wchar_t>("wchar_t");
}

}  // namespace
