#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace telvaro::testing {

// Where the child's standard output goes.
enum class stdout_target : std::uint8_t {
    pipe,         // Captured.
    full_device,  // A device on which every write fails for want of space.
    closed,       // No standard output at all.
    broken_pipe,  // A pipe whose read end is already closed.
    // A regular file, under a file-size limit of a few bytes: the first
    // write is cut short and the next one fails. What reached the file is
    // captured.
    file_size_limit,
    // A non-blocking pipe (O_NONBLOCK; on Windows a named pipe in no-wait
    // mode, PIPE_NOWAIT) that is full when the child starts and is drained a
    // moment later; what the child wrote after the filler is captured.
    full_nonblocking_pipe,
    // A Windows pipe in no-wait mode that is full when the child starts and
    // whose reader closes it a moment later without reading: until then a
    // write returns at once having taken nothing, and from then on it fails.
    full_no_wait_pipe_closed,
};

// The signal state the child starts with, besides its standard output.
enum class start_signals : std::uint8_t {
    inherited,  // The test program's own.
    // POSIX only: SIGPIPE and SIGXFSZ blocked and a SIGPIPE pending, as a
    // parent may hand them to a shell.
    write_signals_blocked_pipe_pending,
};

// How long a full pipe stays full after the child starts: time for it to
// reach its write and find no room.
inline constexpr auto full_pipe_delay = std::chrono::milliseconds(300);

struct process_result {
    std::string standard_output;
    std::string standard_error;
    bool exited = false;  // False when the child was ended by a signal.
    int exit_code = 0;    // As the platform reports it to a parent.
    // For full_nonblocking_pipe: whether the pipe was still non-blocking
    // after the child ended. Its flags (on Windows its mode) are shared with
    // the parent, so the child must leave them as they are.
    bool output_still_nonblocking = false;
};

// Whether this platform can give a child the stdout target at all; when not,
// reason says why.
bool supports(stdout_target target, std::string& reason);

// Whether this platform can give program exactly these argument bytes; when
// not, reason says why. POSIX passes any bytes within its size limits;
// Windows passes one UTF-16 command line of limited length, so there the
// arguments must be UTF-8, which the runner converts.
bool can_pass_arguments(const std::string& program, const std::vector<std::string>& arguments,
                        std::string& reason);

// Runs program with exactly these argument bytes after its own entry, with an
// empty standard input and the given signal state, and waits for it. A child
// that has not finished within a minute is killed and the run throws, so a
// hang fails the test instead of holding the suite.
process_result run_process(const std::string& program, const std::vector<std::string>& arguments,
                           stdout_target target = stdout_target::pipe,
                           start_signals signals = start_signals::inherited);

// The exit code a parent sees for a process that returned status from main:
// the low eight bits on POSIX, the full value on Windows.
int exit_code_seen_for(int status);

}  // namespace telvaro::testing
