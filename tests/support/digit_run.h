#pragma once

#include <cstddef>
#include <string>

namespace telvaro::testing {

// The longest single argument Linux passes: 131,071 bytes and the zero byte.
inline constexpr std::size_t longest_linux_argument = 131071;

// The digits 1234567890 over and over, cut to length.
inline std::string digit_run(std::size_t length) {
    std::string digits;
    digits.reserve(length);
    while (digits.size() < length) {
        digits += static_cast<char>('0' + ((digits.size() + 1) % 10));
    }
    return digits;
}

}  // namespace telvaro::testing
