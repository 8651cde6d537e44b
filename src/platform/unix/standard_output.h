#pragma once

// Standard output on a Unix kernel, for every Unix runtime: the signals that
// would end a failed write, the write loop and the wait for room, written once
// over the three calls each runtime provides in its own way.
#include <cerrno>
#include <concepts>
#include <csignal>
#include <cstddef>
#include <string_view>

namespace telvaro::unix_output {

// What a runtime provides. Each call returns what the kernel does: a count,
// or the negated error number.
//   write_standard_output(text)  one write of text, or of as much as fits
//   poll_standard_output()       blocks until standard output takes a write
//                                (or is in error), then returns above zero
//   interrupt_ends_write()       after a call that a signal interrupted:
//                                whether the write is to be given up, because
//                                the process has that signal to act on
//   ignore_signal(number)        sets the signal's disposition to ignore;
//                                only a runtime that owns its process has it
template <typename System>
concept output_system = requires(System& system, std::string_view text) {
    { system.write_standard_output(text) } -> std::same_as<long>;
    { system.poll_standard_output() } -> std::same_as<long>;
    { system.interrupt_ends_write() } -> std::same_as<bool>;
};

template <typename System>
concept unix_system = output_system<System> && requires(System& system, int signal_number) {
    { system.ignore_signal(signal_number) } -> std::same_as<long>;
};

// A pipe nobody reads raises SIGPIPE and a write past the file-size limit
// raises SIGXFSZ; either would end the process by signal, with part of the
// line perhaps written. Ignored, they leave the write failing with EPIPE or
// EFBIG, which the exit status reports like any other failed write.
template <unix_system System>
void report_write_signals_as_failures(System& system) noexcept {
    // Each fails only for a signal number that does not exist.
    static_cast<void>(system.ignore_signal(SIGPIPE));
    static_cast<void>(system.ignore_signal(SIGXFSZ));
}

// Whether a call that returned result is to be made again: one that a
// signal interrupted is, unless the process has that signal to act on.
template <output_system System>
bool interrupted_and_going_on(System& system, long result) noexcept {
    return result == -EINTR && !system.interrupt_ends_write();
}

// Standard output is shared with the parent, which may have made it
// non-blocking. Its flags are left as they are: a full output is waited for
// here, as a blocking write would wait, and a wait ends where such a write
// would end.
template <output_system System>
bool wait_until_writable(System& system) noexcept {
    for (;;) {
        const long ready = system.poll_standard_output();
        if (ready > 0) {
            // Ready, or in error; the next write says which.
            return true;
        }
        if (!interrupted_and_going_on(system, ready)) {
            return false;
        }
    }
}

// Writes all of text, or reports that it could not.
template <output_system System>
bool write_in_full(System& system, std::string_view text) noexcept {
    while (!text.empty()) {
        const long written = system.write_standard_output(text);
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        const bool try_again =
            interrupted_and_going_on(system, written) || (written == -EAGAIN && wait_until_writable(system));
        // Otherwise an error, or a write that takes nothing and would never finish.
        if (!try_again) {
            return false;
        }
    }
    return true;
}

}  // namespace telvaro::unix_output
