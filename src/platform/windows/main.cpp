// The entry on Windows: the arguments as the UTF-16 code units of the command
// line, never converted through a code page, and one WriteFile on the
// standard output handle.
#include <cstddef>
#include <string_view>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "converter.h"

namespace {

// Writes all of text, or reports that it could not. WriteFile on the handle
// itself, not the C runtime's stdout: a text-mode stream would turn the
// line's LF into CR LF and the CR LF into CR CR LF. A console, a file and a
// pipe all get these bytes unchanged.
bool write_in_full(std::string_view text) noexcept {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    // A process started without standard output has a null handle here.
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
        return false;
    }
    while (!text.empty()) {
        DWORD written = 0;
        if (::WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) == FALSE) {
            return false;
        }
        // A write that takes nothing would never finish the text.
        if (written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

}  // namespace

// The C runtime splits the command line into these UTF-16 arguments by the
// usual quoting rules; the ANSI argv, with its best-fit conversion, is never
// made.
int wmain(int argc, wchar_t** argv) {
    const telvaro::command_output output = telvaro::convert_arguments(argc, argv);
    return telvaro::exit_status(output, write_in_full(output.text()));
}
