// Feeds arbitrary bytes to read_decimal and checks the value against the
// reference model, then checks format_id_line's line against the model's. The
// same bytes, read as the UTF-16 code units Windows passes, are checked
// against the model too.
// Any disagreement aborts, which libFuzzer and the replay main both report as
// a failure.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "decimal_reader.h"
#include "id_line.h"
#include "support/escaped.h"
#include "support/reference_model.h"

namespace {

[[noreturn]] void fail(std::string_view input, const std::string& what) {
    std::cerr << "input " << telvaro::testing::escaped(input) << ": " << what << '\n' << std::flush;
    std::abort();
}

// Reads data as UTF-16 code units, two bytes each with the low byte first, up
// to the first zero unit, as Windows passes an argument. A unit below 0x80
// reads as the byte it equals, and any other unit as a byte of 0x80 or above
// would: neither white space nor a digit. So the model, given the byte 0x80
// for each such unit, must agree.
void check_utf16_reading(const std::uint8_t* data, std::size_t size, std::string_view input) {
    const std::size_t unit_count = size / 2;
    std::size_t length = 0;
    while (length < unit_count && (data[2 * length] != 0 || data[(2 * length) + 1] != 0)) {
        ++length;
    }
    // Exactly the units and the zero unit, which a vector of that count
    // allocates, so AddressSanitizer catches a read past the end.
    std::vector<char16_t> units(length + 1);
    std::string model_bytes;
    for (std::size_t i = 0; i < length; ++i) {
        const auto unit = static_cast<char16_t>(data[2 * i] | (data[(2 * i) + 1] << 8U));
        units[i] = unit;
        model_bytes += unit < 0x80 ? static_cast<char>(unit) : '\x80';
    }

    const std::int32_t value = telvaro::read_decimal(units.data());
    const std::int32_t expected = telvaro::reference::read_decimal(model_bytes);
    if (value != expected) {
        fail(input, "read as UTF-16, read_decimal gives " + std::to_string(value) + ", the model " +
                        std::to_string(expected));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The tool gets its argument as a C string, so only the bytes before the
    // first zero byte can reach it. They are copied into a buffer of exactly
    // that length and its zero byte, so AddressSanitizer catches a read past
    // the end.
    const std::uint8_t* const end = std::find(data, data + size, std::uint8_t{0});
    const auto length = static_cast<std::size_t>(end - data);
    const auto text = std::make_unique<char[]>(length + 1);
    std::copy(data, end, text.get());
    const std::string_view input(text.get(), length);

    const std::int32_t value = telvaro::read_decimal(text.get());
    const std::int32_t expected = telvaro::reference::read_decimal(input);
    if (value != expected) {
        fail(input,
             "read_decimal gives " + std::to_string(value) + ", the model " + std::to_string(expected));
    }

    const telvaro::id_line line = telvaro::format_id_line(value);
    if (line.text() != telvaro::reference::id_line(expected)) {
        fail(input, "format_id_line gives " + telvaro::testing::escaped(line.text()) + ", the model " +
                        telvaro::testing::escaped(telvaro::reference::id_line(expected)));
    }

    check_utf16_reading(data, size, std::string(data, data + size));
    return 0;
}
