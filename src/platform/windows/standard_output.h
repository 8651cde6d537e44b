#pragma once

// Standard output on Windows: the write loop over the two calls the entry
// makes, written without windows.h so that it can be tested on any machine.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <string_view>

namespace telvaro::windows_output {

// What the entry provides:
//   write_standard_output(text)  one WriteFile of text to the standard output
//                                handle: the count of bytes it took, or -1
//                                when it failed or there is no such handle
//   pause(milliseconds)          one Sleep of that many milliseconds
template <typename System>
concept windows_system = requires(System& system, std::string_view text, unsigned long milliseconds) {
    { system.write_standard_output(text) } -> std::same_as<long>;
    { system.pause(milliseconds) } -> std::same_as<void>;
};

// A pipe in no-wait mode that is full takes nothing and reports success at
// once; it takes more as soon as its reader makes room, and fails once the
// reader has gone. Between tries the loop sleeps, first for the shortest
// pause and then twice as long each time up to the longest, so a reader
// that is slow for long costs no processor time and one that is quick waits
// little.
constexpr unsigned long shortest_pause_ms = 1;
constexpr unsigned long longest_pause_ms = 32;

// Writes all of text, or reports that it could not. A console, a file and a
// pipe all get these bytes unchanged: there is no text-mode stream to turn
// the line's CR LF into CR CR LF. A full pipe is waited for, as a blocking
// write would wait.
template <windows_system System>
bool write_in_full(System& system, std::string_view text) noexcept {
    unsigned long pause_ms = shortest_pause_ms;
    while (!text.empty()) {
        const long written = system.write_standard_output(text);
        if (written < 0) {
            return false;
        }
        if (written == 0) {
            system.pause(pause_ms);
            pause_ms = std::min(pause_ms * 2, longest_pause_ms);
            continue;
        }
        pause_ms = shortest_pause_ms;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace telvaro::windows_output
