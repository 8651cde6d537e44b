// The entry on Windows without a C runtime: the command line as the UTF-16
// code units the process was given, split here as the C runtime would have
// split it, and KERNEL32's own calls for everything else. Nothing runs before
// telvaro_start and nothing is set up for it: no heap, no argument vector, no
// thread-local storage, no C++ runtime. Nothing goes through a code page.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "command_line.h"
#include "converter.h"
#include "platform/windows/standard_output.h"

namespace {

// The second argument, decoded from the command line. It is static, not on
// the stack: a frame this large would need a stack probe, libgcc's
// ___chkstk_ms, which the program does not link.
std::array<wchar_t, telvaro::longest_command_line> second_argument;

// KERNEL32's calls.
struct kernel32 {
    static long write_standard_output(std::string_view text) noexcept {
        const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
        // A process started without standard output has a null handle here.
        if (output == nullptr || output == INVALID_HANDLE_VALUE) {
            return -1;
        }
        DWORD written = 0;
        if (::WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) == FALSE) {
            return -1;
        }
        return static_cast<long>(written);
    }
    static void pause(unsigned long milliseconds) noexcept {
        ::Sleep(milliseconds);
    }
};

}  // namespace

// The process starts here (the link names it the entry point), called by
// Windows like a function. It never returns: ExitProcess ends the process
// with the status.
extern "C" [[noreturn]] void telvaro_start() noexcept {
    const std::size_t argument_count =
        telvaro::split_command_line(::GetCommandLineW(), std::span<wchar_t>(second_argument));

    kernel32 system;
    const telvaro::command_output output = telvaro::convert_argument(argument_count, second_argument.data());
    const int status =
        telvaro::exit_status(output, telvaro::windows_output::write_in_full(system, output.text()));
    // The status -1 leaves the process as 0xFFFFFFFF, which a parent reads
    // back as -1.
    ::ExitProcess(static_cast<UINT>(status));
}
