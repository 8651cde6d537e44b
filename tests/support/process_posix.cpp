#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill and sigprocmask are POSIX; <csignal> need not declare them.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "process.h"

// POSIX leaves this declaration to the program; only glibc with _GNU_SOURCE
// makes it too.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace telvaro::testing {
namespace {

using clock = std::chrono::steady_clock;

// Long enough for the longest argument under an emulator, short enough that
// a hung child fails its test well within the suite's own limit.
constexpr auto run_time_limit = std::chrono::seconds(60);
// Shorter than the shortest line, so the first write is cut short.
constexpr rlim_t file_size_limit_bytes = 5;

// A cross-built program runs through its emulator, which the build names;
// a native build leaves it empty.
constexpr std::string_view launcher = TELVARO_LAUNCHER;  // NOLINT(readability-redundant-string-init)

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": errno " + std::to_string(errno));
}

// Closes a descriptor once, when it goes out of scope.
class owned_fd {
public:
    owned_fd() = default;
    explicit owned_fd(int fd) : fd_(fd) {}
    owned_fd(const owned_fd&) = delete;
    owned_fd& operator=(const owned_fd&) = delete;
    owned_fd(owned_fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    owned_fd& operator=(owned_fd&& other) noexcept {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    ~owned_fd() {
        reset();
    }

    [[nodiscard]] int get() const {
        return fd_;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

struct pipe_ends {
    owned_fd read_end;
    owned_fd write_end;
};

pipe_ends make_pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    return {owned_fd(ends[0]), owned_fd(ends[1])};
}

// An unnamed regular file, gone when its last descriptor closes.
owned_fd make_scratch_file() {
    const char* directory = std::getenv("TMPDIR");
    std::string name = std::string(directory != nullptr ? directory : "/tmp") + "/telvaro-test-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        fail("mkostemp " + name);
    }
    ::unlink(name.c_str());
    return owned_fd(fd);
}

// Makes the write end non-blocking and fills the pipe until it takes no
// more; returns how many bytes that took.
std::size_t fill_pipe(int write_end) {
    if (::fcntl(write_end, F_SETFL, ::fcntl(write_end, F_GETFL) | O_NONBLOCK) != 0) {
        fail("fcntl O_NONBLOCK");
    }
    const std::string filler(4096, '.');
    std::size_t filled = 0;
    for (;;) {
        const ssize_t written = ::write(write_end, filler.data(), filler.size());
        if (written < 0) {
            if (errno == EAGAIN) {
                return filled;
            }
            fail("filling the pipe");
        }
        filled += static_cast<std::size_t>(written);
    }
}

// Reads exactly count bytes and drops them.
void discard(int fd, std::size_t count) {
    char buffer[4096];
    while (count > 0) {
        const ssize_t got = ::read(fd, buffer, std::min(count, sizeof buffer));
        if (got <= 0) {
            if (got < 0 && errno == EINTR) {
                continue;
            }
            fail("draining the filler");
        }
        count -= static_cast<std::size_t>(got);
    }
}

// Reads each pipe to its end, all at once, so none can fill and stall the
// child while another is read. Returns false when the deadline came first.
bool read_to_end(std::vector<pollfd> fds, std::vector<std::string*> sinks, clock::time_point deadline) {
    auto open_count = fds.size();
    char buffer[4096];
    while (open_count > 0) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) {
            return false;
        }
        const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left));
        if (ready < 0 && errno != EINTR) {
            fail("poll");
        }
        for (std::size_t i = 0; ready > 0 && i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    return true;
}

// What the child's standard output is (a descriptor to put there, or none),
// and the rest of what it starts with.
struct child_setup {
    int output = -1;
    rlim_t file_size_limit = RLIM_INFINITY;
    start_signals signals = start_signals::inherited;
};

// Blocks SIGPIPE and SIGXFSZ and raises a SIGPIPE, which stays pending: the
// mask and the pending signals are kept across execve. Async-signal-safe.
bool block_write_signals_with_pipe_pending() {
    sigset_t write_signals;
    sigemptyset(&write_signals);
    sigaddset(&write_signals, SIGPIPE);
    sigaddset(&write_signals, SIGXFSZ);
    return ::sigprocmask(SIG_BLOCK, &write_signals, nullptr) == 0 && ::kill(::getpid(), SIGPIPE) == 0;
}

// Runs in the child, between fork and exec, so it makes only
// async-signal-safe calls: standard input from /dev/null, standard error to
// error_fd, the given standard output, file-size limit and signal state, then
// argv[0].
[[noreturn]] void exec_child(const std::vector<char*>& argv, const child_setup& setup, int error_fd) {
    const int input = ::open("/dev/null", O_RDONLY);
    const rlimit size_limit{setup.file_size_limit, setup.file_size_limit};
    const bool ready =
        input >= 0 && ::dup2(input, STDIN_FILENO) >= 0 &&
        (setup.output >= 0 ? ::dup2(setup.output, STDOUT_FILENO) >= 0 : ::close(STDOUT_FILENO) == 0) &&
        ::dup2(error_fd, STDERR_FILENO) >= 0 && ::setrlimit(RLIMIT_FSIZE, &size_limit) == 0 &&
        (setup.signals == start_signals::inherited || block_write_signals_with_pipe_pending());
    if (ready) {
        ::execve(argv[0], argv.data(), environ);
    }
    ::_exit(127);
}

pid_t start_child(const std::vector<char*>& argv, const child_setup& setup, int error_fd) {
    const pid_t child = ::fork();
    if (child < 0) {
        fail("fork");
    }
    if (child == 0) {
        exec_child(argv, setup, error_fd);
    }
    return child;
}

// Waits for the child to end; kills it first when the run timed out.
process_result finish(pid_t child, bool timed_out, process_result result) {
    if (timed_out) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            fail("waitpid");
        }
    }
    if (timed_out) {
        throw std::runtime_error("the child did not finish within " + std::to_string(run_time_limit.count()) +
                                 " s and was killed");
    }
    result.exited = WIFEXITED(status);
    result.exit_code = result.exited ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace

bool supports(stdout_target target, std::string& reason) {
    if (target == stdout_target::full_device && ::access("/dev/full", W_OK) != 0) {
        reason = "/dev/full is missing on this machine";
        return false;
    }
    if (target == stdout_target::full_no_wait_pipe_closed) {
        reason = "POSIX has no no-wait pipes: a full non-blocking one is the full_nonblocking_pipe target";
        return false;
    }
    return true;
}

bool can_pass_arguments(const std::string&, const std::vector<std::string>&, std::string&) {
    return true;
}

process_result run_process(const std::string& program, const std::vector<std::string>& arguments,
                           stdout_target target, start_signals signals) {
    std::string reason;
    if (!supports(target, reason)) {
        throw std::invalid_argument(reason);
    }
    std::vector<std::string> command;
    if (!launcher.empty()) {
        command.emplace_back(launcher);
    }
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    // The words stay non-const: data() of a const string gives const char*,
    // which argv cannot hold.
    // cppcheck-suppress constParameterReference
    std::ranges::transform(command, std::back_inserter(argv), [](std::string& word) { return word.data(); });
    argv.push_back(nullptr);

    const auto deadline = clock::now() + run_time_limit;
    pipe_ends err = make_pipe();
    pipe_ends out;
    owned_fd file;
    std::size_t filler = 0;
    child_setup setup;
    setup.signals = signals;
    switch (target) {
        case stdout_target::pipe:
            out = make_pipe();
            setup.output = out.write_end.get();
            break;
        case stdout_target::full_device:
            file = owned_fd(::open("/dev/full", O_WRONLY | O_CLOEXEC));
            setup.output = file.get();
            break;
        case stdout_target::closed:
            break;
        case stdout_target::broken_pipe:
            out = make_pipe();
            out.read_end.reset();
            setup.output = out.write_end.get();
            break;
        case stdout_target::file_size_limit:
            file = make_scratch_file();
            setup.output = file.get();
            setup.file_size_limit = file_size_limit_bytes;
            break;
        case stdout_target::full_nonblocking_pipe:
            out = make_pipe();
            filler = fill_pipe(out.write_end.get());
            setup.output = out.write_end.get();
            break;
        case stdout_target::full_no_wait_pipe_closed:
            // Turned down by supports() above.
            break;
    }

    const pid_t child = start_child(argv, setup, err.write_end.get());
    // The parent's copies of the write ends must go, or the reads would never
    // see the end of either pipe; a full pipe's stays until its flags are read.
    err.write_end.reset();
    if (target != stdout_target::full_nonblocking_pipe) {
        out.write_end.reset();
    }

    process_result result;
    bool finished = false;
    if (target == stdout_target::full_nonblocking_pipe) {
        std::this_thread::sleep_for(full_pipe_delay);
        discard(out.read_end.get(), filler);
        // Standard error reaches its end when the child exits; what it wrote
        // to the pipe stays there to be read.
        finished = read_to_end({{err.read_end.get(), POLLIN, 0}}, {&result.standard_error}, deadline);
        result.output_still_nonblocking = (::fcntl(out.write_end.get(), F_GETFL) & O_NONBLOCK) != 0;
        out.write_end.reset();
        finished =
            finished && read_to_end({{out.read_end.get(), POLLIN, 0}}, {&result.standard_output}, deadline);
    } else if (out.read_end.get() >= 0) {
        finished = read_to_end({{out.read_end.get(), POLLIN, 0}, {err.read_end.get(), POLLIN, 0}},
                               {&result.standard_output, &result.standard_error}, deadline);
    } else {
        finished = read_to_end({{err.read_end.get(), POLLIN, 0}}, {&result.standard_error}, deadline);
    }
    result = finish(child, !finished, std::move(result));

    if (target == stdout_target::file_size_limit) {
        char buffer[64];
        const ssize_t got = ::pread(file.get(), buffer, sizeof buffer, 0);
        if (got < 0) {
            fail("reading the output file");
        }
        result.standard_output.assign(buffer, static_cast<std::size_t>(got));
    }
    return result;
}

int exit_code_seen_for(int status) {
    return status & 0xFF;
}

}  // namespace telvaro::testing
