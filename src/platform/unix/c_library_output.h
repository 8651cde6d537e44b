#pragma once

// Standard output through the C library, for the runtimes that have one: the
// program over the C library and the bash builtin, which lives in bash's
// process and so in its C library.
#include <cerrno>
#include <string_view>

#include <poll.h>
#include <unistd.h>

namespace telvaro::unix_output {

// The C library's calls, each giving a count or the negated error number.
struct c_library_output {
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
};

}  // namespace telvaro::unix_output
