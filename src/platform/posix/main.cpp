// The entry over the C library: argument bytes as the kernel passed them, the
// signals that would end a failed write turned into failed writes, one write
// to standard output, and the status.
#include <cerrno>
#include <string_view>

#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX; <csignal> need not declare it.
#include <unistd.h>

#include "converter.h"
#include "platform/unix/standard_output.h"

namespace {

// The C library's calls, each giving a count or the negated error number.
struct c_library {
    static long failure() noexcept {
        // EWOULDBLOCK may be a number of its own; it means what EAGAIN means.
        return -(errno == EWOULDBLOCK ? EAGAIN : errno);
    }

    static long write_standard_output(std::string_view text) noexcept {
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        return written >= 0 ? written : failure();
    }

    static long poll_standard_output() noexcept {
        pollfd output{STDOUT_FILENO, POLLOUT, 0};
        const int ready = ::poll(&output, 1, -1);
        return ready >= 0 ? ready : failure();
    }

    static long ignore_signal(int signal_number) noexcept {
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        return ::sigaction(signal_number, &ignore, nullptr) == 0 ? 0 : failure();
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
