// The entry over the C library: argument bytes as the kernel passed them, the
// signals that would end a failed write turned into failed writes, one write
// to standard output, and the status.
#include <cerrno>
#include <string_view>

#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX; <csignal> need not declare it.
#include <unistd.h>

#include "converter.h"

namespace {

// A pipe nobody reads raises SIGPIPE and a write past the file-size limit
// raises SIGXFSZ; either would end the process by signal, with part of the
// line perhaps written. Ignored, they leave the write failing with EPIPE or
// EFBIG, which the exit status reports like any other failed write.
void report_write_signals_as_failures() noexcept {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    for (const int signal_number : {SIGPIPE, SIGXFSZ}) {
        // Fails only for a signal number that does not exist.
        static_cast<void>(::sigaction(signal_number, &ignore, nullptr));
    }
}

// Standard output is shared with the parent, which may have made it
// non-blocking. Its flags are left as they are: a full output is waited for
// here, as a blocking write would wait.
bool wait_until_writable() noexcept {
    pollfd output{STDOUT_FILENO, POLLOUT, 0};
    for (;;) {
        if (::poll(&output, 1, -1) > 0) {
            // Ready, or in error; the next write says which.
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

// Writes all of text, or reports that it could not.
bool write_in_full(std::string_view text) noexcept {
    while (!text.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        const bool try_again =
            written < 0 &&
            (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && wait_until_writable()));
        // Otherwise an error, or a write that takes nothing and would never finish.
        if (!try_again) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    report_write_signals_as_failures();
    const telvaro::command_output output = telvaro::convert_arguments(argc, argv);
    return telvaro::exit_status(output, write_in_full(output.text()));
}
