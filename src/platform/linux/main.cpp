// The entry on Linux without a C library: the arguments straight from the
// kernel's initial stack, and the kernel's own calls for everything else.
// Nothing runs before telvaro_start and nothing is set up for it: no heap, no
// thread-local storage, no C++ runtime.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <asm/unistd.h>
#include <linux/errno.h>
#include <linux/poll.h>
#include <linux/signal.h>

#include "converter.h"

// In start.S: a system call with up to five arguments. It returns the
// result, or the negated error number.
extern "C" long telvaro_syscall(long number, long a = 0, long b = 0, long c = 0, long d = 0,
                                long e = 0) noexcept;

namespace {

// Passes a pointer as a system call argument.
long address_of(const void* pointer) noexcept {
    return static_cast<long>(reinterpret_cast<std::uintptr_t>(pointer));
}

// The kernel's own struct sigaction, laid out alike on x86-64 and arm64. Only
// the kernel reads its members.
struct kernel_sigaction {
    std::uintptr_t handler;   // cppcheck-suppress unusedStructMember
    unsigned long flags;      // cppcheck-suppress unusedStructMember
    std::uintptr_t restorer;  // cppcheck-suppress unusedStructMember
    std::uint64_t mask;
};
static_assert(sizeof(kernel_sigaction) == 32 && sizeof(kernel_sigaction::mask) == 8,
              "rt_sigaction takes the kernel's 32-byte struct and an 8-byte signal mask");

// A pipe nobody reads raises SIGPIPE and a write past the file-size limit
// raises SIGXFSZ; either would end the process by signal, with part of the
// line perhaps written. Ignored, they leave the write failing with EPIPE or
// EFBIG, which the exit status reports like any other failed write. An
// ignored signal never runs a handler, so none needs a restorer.
void report_write_signals_as_failures() noexcept {
    constexpr std::uintptr_t ignore_signal = 1;  // SIG_IGN
    const kernel_sigaction ignore{ignore_signal, 0, 0, 0};
    for (const long signal_number : {SIGPIPE, SIGXFSZ}) {
        // Fails only for a signal number that does not exist.
        static_cast<void>(
            telvaro_syscall(__NR_rt_sigaction, signal_number, address_of(&ignore), 0, sizeof ignore.mask));
    }
}

// Standard output is shared with the parent, which may have made it
// non-blocking. Its flags are left as they are: a full output is waited for
// here, as a blocking write would wait.
bool wait_until_writable() noexcept {
    pollfd output{1, POLLOUT, 0};
    for (;;) {
        const long ready = telvaro_syscall(__NR_ppoll, address_of(&output), 1);
        if (ready > 0) {
            // Ready, or in error; the next write says which.
            return true;
        }
        if (ready != -EINTR) {
            return false;
        }
    }
}

// Writes all of text, or reports that it could not.
bool write_in_full(std::string_view text) noexcept {
    while (!text.empty()) {
        const long written =
            telvaro_syscall(__NR_write, 1, address_of(text.data()), static_cast<long>(text.size()));
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        const bool try_again = written == -EINTR || (written == -EAGAIN && wait_until_writable());
        // Otherwise an error, or a write that takes nothing and would never finish.
        if (!try_again) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Called by _start with the address of the initial stack: argc, then the
// argument pointers.
extern "C" [[noreturn]] void telvaro_start(const long* initial_stack) noexcept {
    const auto argc = static_cast<int>(initial_stack[0]);
    const auto* const argv = reinterpret_cast<const char* const*>(initial_stack + 1);

    report_write_signals_as_failures();
    const telvaro::command_output output = telvaro::convert_arguments(argc, argv);
    const int status = telvaro::exit_status(output, write_in_full(output.text()));
    static_cast<void>(telvaro_syscall(__NR_exit_group, status));
    __builtin_unreachable();
}
