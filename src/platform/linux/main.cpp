// The entry on Linux without a C library: the arguments straight from the
// kernel's initial stack, and the kernel's own calls for everything else.
// Nothing runs before telvaro_start and nothing is set up for it: no heap, no
// thread-local storage, no C++ runtime.
#include <cstdint>
#include <string_view>

#include <asm/unistd.h>
#include <linux/poll.h>

#include "converter.h"
#include "platform/unix/standard_output.h"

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

// The kernel's calls, which already give a count or the negated error number.
struct kernel {
    static constexpr long standard_output = 1;

    static long write_standard_output(std::string_view text) noexcept {
        return telvaro_syscall(__NR_write, standard_output, address_of(text.data()),
                               static_cast<long>(text.size()));
    }

    static long poll_standard_output() noexcept {
        pollfd output{standard_output, POLLOUT, 0};
        return telvaro_syscall(__NR_ppoll, address_of(&output), 1);
    }

    // An ignored signal never runs a handler, so none needs a restorer.
    static long ignore_signal(int signal_number) noexcept {
        constexpr std::uintptr_t ignored = 1;  // SIG_IGN
        static constexpr kernel_sigaction ignore{ignored, 0, 0, 0};
        return telvaro_syscall(__NR_rt_sigaction, signal_number, address_of(&ignore), 0, sizeof ignore.mask);
    }

    // The program catches no signal, so nothing in it acts on one: an
    // interrupted call is made again.
    static bool interrupt_ends_write() noexcept {
        return false;
    }
};

}  // namespace

// Called by _start with the address of the initial stack: argc, then the
// argument pointers.
extern "C" [[noreturn]] void telvaro_start(const long* initial_stack) noexcept {
    const auto argc = static_cast<int>(initial_stack[0]);
    const auto* const argv = reinterpret_cast<const char* const*>(initial_stack + 1);

    kernel system;
    telvaro::unix_output::report_write_signals_as_failures(system);
    const telvaro::command_output output = telvaro::convert_arguments(argc, argv);
    const int status =
        telvaro::exit_status(output, telvaro::unix_output::write_in_full(system, output.text()));
    static_cast<void>(telvaro_syscall(__NR_exit_group, status));
    __builtin_unreachable();
}
