// The entry over the C library: argument bytes as the kernel passed them, the
// signals that would end a failed write turned into failed writes, one write
// to standard output, and the status.
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX; <csignal> need not declare it.

#include "converter.h"
#include "platform/unix/c_library_output.h"
#include "platform/unix/standard_output.h"

namespace {

// The process is the program's own, so it may set how signals are handled.
struct c_library : telvaro::unix_output::c_library_output {
    static long ignore_signal(int signal_number) noexcept {
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        return ::sigaction(signal_number, &ignore, nullptr) == 0 ? 0 : failure();
    }
    // The program catches no signal, so nothing in it acts on one: an
    // interrupted call is made again.
    static bool interrupt_ends_write() noexcept {
        return false;
    }
};

}  // namespace

// The language fixes main's parameters; cppcheck would have argv const.
// cppcheck-suppress constParameter
int main(int argc, char* argv[]) {
    c_library system;
    telvaro::unix_output::report_write_signals_as_failures(system);
    const telvaro::command_output output = telvaro::convert_arguments(argc, argv);
    return telvaro::exit_status(output, telvaro::unix_output::write_in_full(system, output.text()));
}
