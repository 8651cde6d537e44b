#pragma once

// Standard output on Windows: the write loop over the one call the entry
// makes, written without windows.h so that it can be tested on any machine.
#include <concepts>
#include <cstddef>
#include <string_view>

namespace telvaro::windows_output {

// What the entry provides:
//   write_standard_output(text)  one WriteFile of text to the standard output
//                                handle: the count of bytes it took, or -1
//                                when it failed or there is no such handle
template <typename System>
concept windows_system = requires(System& system, std::string_view text) {
    { system.write_standard_output(text) } -> std::same_as<long>;
};

// Writes all of text, or reports that it could not. A console, a file and a
// pipe all get these bytes unchanged: there is no text-mode stream to turn
// the line's CR LF into CR CR LF.
template <windows_system System>
bool write_in_full(System& system, std::string_view text) noexcept {
    while (!text.empty()) {
        const long written = system.write_standard_output(text);
        // A write that takes nothing would never finish the text.
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace telvaro::windows_output
