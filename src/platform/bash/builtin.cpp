// The entry inside bash: a loadable builtin, so that a script that runs
// TELVARO thousands of times starts no process for each. It prints what the
// program prints for the same words and returns the status the program's
// parent would see. The process is bash's, so the builtin leaves its signal
// state exactly as it found it, and a signal that bash acts on ends a write
// that waits, as it ends bash's own printf.
#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <span>
#include <string_view>
#include <type_traits>

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigprocmask and sigtimedwait are POSIX.
#include <unistd.h>

#include "converter.h"
#include "platform/unix/c_library_output.h"
#include "platform/unix/standard_output.h"

extern "C" {
#include "builtins.h"
#include "quit.h"
#include "shell.h"
#include "version.h"

// The count of each signal that bash has caught for a trap and whose trap
// has not run yet. bash's trap.h declares it, and is not among the headers
// it installs for loadable builtins.
extern int pending_traps[NSIG];
}

namespace {

// Whether bash has caught a signal that it acts on where a command's write
// is interrupted: a terminating signal, Ctrl-C in an interactive shell, or a
// signal with a trap. bash catches SIGCHLD (a background job that ends) and
// SIGWINCH so that a write goes on through them, so a trap on either runs
// after the write, as it does after printf's.
bool bash_has_a_signal_to_act_on() noexcept {
    if (terminating_signal != 0 || interrupt_state != 0) {
        return true;
    }
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        const bool write_goes_on = signal_number == SIGCHLD || signal_number == SIGWINCH;
        if (pending_traps[signal_number] != 0 && !write_goes_on) {
            return true;
        }
    }
    return false;
}

// Standard output through bash's C library, with bash's own say on a signal
// that interrupts the write or the wait for room: a write that bash would
// give up is given up, and bash acts on the signal once the builtin hands
// back to it.
struct bash_output : telvaro::unix_output::c_library_output {
    static bool interrupt_ends_write() noexcept {
        return bash_has_a_signal_to_act_on();
    }
};

// The signals that a failed write raises: SIGPIPE for a pipe nobody reads,
// SIGXFSZ for a write past the file-size limit.
sigset_t write_signals() noexcept {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    sigaddset(&signals, SIGXFSZ);
    return signals;
}

// Whether the shell has either signal that a failed write raises pending.
bool has_a_write_signal(const sigset_t& pending) noexcept {
    return sigismember(&pending, SIGPIPE) == 1 || sigismember(&pending, SIGXFSZ) == 1;
}

// The signals pending for the calling thread alone, with bit n - 1 for signal
// n, as /proc shows them; none when it cannot be read. sigpending tells only
// that a signal is pending, for the thread or for the whole process.
std::uint64_t pending_for_this_thread() noexcept {
    std::array<char, 4096> status{};
    std::size_t length = 0;
    const int file = ::open("/proc/thread-self/status", O_RDONLY | O_CLOEXEC);
    if (file >= 0) {
        ssize_t got = 0;
        for (std::span<char> rest(status);
             !rest.empty() && (got = ::read(file, rest.data(), rest.size())) > 0;
             rest = rest.subspan(static_cast<std::size_t>(got))) {
            length += static_cast<std::size_t>(got);
        }
        ::close(file);
    }
    std::string_view shown(status.data(), length);
    constexpr std::string_view label = "\nSigPnd:\t";
    const std::size_t at = shown.find(label);
    std::uint64_t bits = 0;
    if (at == std::string_view::npos) {
        return bits;
    }
    shown.remove_prefix(at + label.size());
    for (const char digit : shown) {
        const bool decimal = digit >= '0' && digit <= '9';
        if (!decimal && (digit < 'a' || digit > 'f')) {
            break;
        }
        bits = bits << 4U | static_cast<std::uint64_t>(decimal ? digit - '0' : digit - 'a' + 10);
    }
    return bits;
}

// Takes one instance of signal_number from those pending, the thread's own
// before the process's, as the kernel hands them out.
void take_one(int signal_number) noexcept {
    sigset_t signal;
    sigemptyset(&signal);
    sigaddset(&signal, signal_number);
    const timespec no_wait{};
    while (sigtimedwait(&signal, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
}

// Takes back the signals that a failed write raised while they were blocked,
// and only those. The kernel raises them for the thread: one that the shell
// had pending for the thread takes the write's in, and one it had pending
// for the process stays beside it. for_thread_before is what was pending for
// the thread before the write, read only when the shell had either signal
// pending.
void take_back_raised_signals(const sigset_t& pending_before, std::uint64_t for_thread_before) noexcept {
    const std::uint64_t for_thread_now = has_a_write_signal(pending_before) ? pending_for_this_thread() : 0;
    for (const int signal_number : {SIGPIPE, SIGXFSZ}) {
        const std::uint64_t bit = std::uint64_t{1} << static_cast<unsigned>(signal_number - 1);
        const bool shells = sigismember(&pending_before, signal_number) == 1;
        if (!shells || (for_thread_now & ~for_thread_before & bit) != 0) {
            take_one(signal_number);
        }
    }
}

// Writes text in full, or reports that it could not. Either signal would end
// the shell or run its trap, and ignoring one would change how the shell
// handles it, so both are blocked for the write instead, and the shell's mask
// is restored after it.
bool write_without_signals(std::string_view text) noexcept {
    const sigset_t signals = write_signals();
    sigset_t shell_mask;
    sigprocmask(SIG_BLOCK, &signals, &shell_mask);
    sigset_t pending_before;
    sigpending(&pending_before);
    const std::uint64_t for_thread_before =
        has_a_write_signal(pending_before) ? pending_for_this_thread() : 0;

    bash_output system;
    const bool written = telvaro::unix_output::write_in_full(system, text);
    // Only a write that fails raises either signal.
    if (!written) {
        take_back_raised_signals(pending_before, for_thread_before);
    }
    sigprocmask(SIG_SETMASK, &shell_mask, nullptr);
    return written;
}

// The status as the program's parent sees it: a POSIX shell sees the low
// eight bits of an exit status, so a failed write's -1 is 255.
int status_seen_by_a_shell(int exit_status) noexcept {
    return static_cast<int>(static_cast<unsigned>(exit_status) & 0xFFU);
}

// The words after the builtin's name are the program's arguments, and are
// never taken as options: the argument count is the number of words plus one,
// for the program's own entry.
int telvaro_builtin(WORD_LIST* words) {
    std::size_t argument_count = 1;
    for (const WORD_LIST* word = words; word != nullptr; word = word->next) {
        ++argument_count;
    }
    const char* const argument = words != nullptr ? words->word->word : nullptr;
    const telvaro::command_output output = telvaro::convert_argument(argument_count, argument);
    const int status =
        status_seen_by_a_shell(telvaro::exit_status(output, write_without_signals(output.text())));
    // As bash's own builtins do before they return: a terminating signal
    // ends the shell here and Ctrl-C abandons the command line, both by
    // leaving this call for bash's top level; a trap runs once the builtin
    // has returned. Nothing here needs destroying on the way out.
    static_assert(std::is_trivially_destructible_v<telvaro::command_output>);
    QUIT;
    return status;
}

// bash's struct builtin predates const: it takes char* for text that it
// only ever reads.
constexpr char* text_for_bash(const char* text) noexcept {
    return const_cast<char*>(text);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

// What `help TELVARO` prints after its synopsis, as bash's own builtins have
// it: a summary line, a description and the exit status.
constexpr std::array<char*, 13> help_text = {
    text_for_bash("Print the registry export line for a binary value ID."),
    text_for_bash(""),
    text_for_bash("Reads DECIMALTOCONVERT as the program TELVARO does and prints the line a"),
    text_for_bash("Windows registry export file uses for a binary value named ID that holds"),
    text_for_bash("the number's two low bytes, ending in CR LF: TELVARO 1234 prints"),
    text_for_bash("\"ID\"=hex:d2,4. With any other number of arguments it prints the usage"),
    text_for_bash("text instead. It has no options, and writes nothing to standard error."),
    text_for_bash(""),
    text_for_bash("Exit Status:"),
    text_for_bash("The number of characters printed: 13 to 15 for the line, its line end"),
    text_for_bash("counted once, 31 for the usage text; 255 if the text could not be"),
    text_for_bash("written in full."),
    nullptr,
};

}  // namespace

extern "C" {

// What bash looks up by the builtin's name when it loads the file.
[[gnu::visibility("default")]] struct builtin TELVARO_struct = {
    text_for_bash("TELVARO"),   telvaro_builtin, BUILTIN_ENABLED, help_text.data(),
    "TELVARO decimaltoconvert", nullptr,
};

// Called by enable -f before the builtin is added: 0 refuses it. The builtin
// is built against one bash's headers (their struct builtin and WORD_LIST)
// and is loaded only into that version of bash.
[[gnu::visibility("default")]] int TELVARO_builtin_load(char* /*name*/) {
    return std::strcmp(dist_version, DISTVERSION) == 0 ? 1 : 0;
}
}
