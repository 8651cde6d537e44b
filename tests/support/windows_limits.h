#pragma once

#include <cstddef>

namespace telvaro::testing {

// The longest command line CreateProcess starts a program with, as Windows
// documents it: 32,767 UTF-16 code units, its terminating null included.
// Tests of how much of a line TELVARO takes measure it with this number, not
// with the program's own, so that a program that holds less fails them.
inline constexpr std::size_t longest_windows_command_line = 32767;

}  // namespace telvaro::testing
