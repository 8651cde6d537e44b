#include <algorithm>
#include <cstddef>
#include <future>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "command_line_quoting.h"
#include "escaped.h"
#include "process.h"
#include "process_windows.h"
#include "windows_limits.h"

namespace telvaro::testing {
namespace {

// How long a child may run before it is taken to hang. TELVARO ends within
// milliseconds; the bound only keeps a hung run from holding the tests.
constexpr DWORD run_time_limit_ms = 60'000;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": Windows error " + std::to_string(::GetLastError()));
}

// Owns one handle and closes it once.
class owned_handle {
public:
    owned_handle() = default;
    explicit owned_handle(HANDLE handle) : handle_(handle) {}
    owned_handle(owned_handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    owned_handle& operator=(owned_handle&& other) noexcept {
        reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    owned_handle(const owned_handle&) = delete;
    owned_handle& operator=(const owned_handle&) = delete;
    ~owned_handle() {
        reset();
    }

    [[nodiscard]] HANDLE get() const {
        return handle_;
    }
    void reset(HANDLE handle = nullptr) {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
        handle_ = handle;
    }

private:
    HANDLE handle_ = nullptr;
};

SECURITY_ATTRIBUTES inheritable() {
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof attributes;
    attributes.bInheritHandle = TRUE;
    return attributes;
}

struct pipe_ends {
    owned_handle read_end;
    owned_handle write_end;
};

// Only the write end is inherited: a read end left in the child would keep a
// pipe nobody reads from ever breaking, and one left in a sibling would keep
// the parent's read from ever seeing the end.
pipe_ends make_pipe() {
    SECURITY_ATTRIBUTES attributes = inheritable();
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (::CreatePipe(&read_end, &write_end, &attributes, 0) == FALSE) {
        fail("CreatePipe");
    }
    pipe_ends ends{owned_handle(read_end), owned_handle(write_end)};
    if (::SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0) == FALSE) {
        fail("SetHandleInformation");
    }
    return ends;
}

// A named pipe in no-wait mode, full: its client end, inheritable, is the
// write end. Nothing reads the server end until the caller does. It is
// filled in large writes and then byte by byte, so it is full whether a
// write takes what fits or all or nothing (as Wine's does); filled counts
// the filler's bytes.
pipe_ends make_full_no_wait_pipe(std::size_t& filled) {
    // One at a time in each test process, named after it.
    const std::wstring name = L"\\\\.\\pipe\\telvaro-test-" + std::to_wstring(::GetCurrentProcessId());
    constexpr DWORD buffer_size = 4096;
    constexpr DWORD no_wait_bytes = PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT;
    pipe_ends ends;
    ends.read_end = owned_handle(
        ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE,
                           no_wait_bytes | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, buffer_size, 0, nullptr));
    if (ends.read_end.get() == INVALID_HANDLE_VALUE) {
        fail("CreateNamedPipe");
    }
    SECURITY_ATTRIBUTES attributes = inheritable();
    ends.write_end = owned_handle(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, &attributes, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (ends.write_end.get() == INVALID_HANDLE_VALUE) {
        fail("CreateFile on a named pipe");
    }
    // No-wait is a mode of each end, so the one the child writes through
    // gets it too.
    DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
    if (::SetNamedPipeHandleState(ends.write_end.get(), &mode, nullptr, nullptr) == FALSE) {
        fail("SetNamedPipeHandleState");
    }
    const std::string filler(buffer_size, '.');
    filled = 0;
    for (const DWORD size : {buffer_size, DWORD{1}}) {
        DWORD written = 0;
        do {
            if (::WriteFile(ends.write_end.get(), filler.data(), size, &written, nullptr) == FALSE) {
                fail("filling the pipe");
            }
            filled += written;
        } while (written > 0);
    }
    return ends;
}

// Whether the client end of a named pipe is still in no-wait mode.
bool in_no_wait_mode(HANDLE pipe) {
    DWORD state = 0;
    if (::GetNamedPipeHandleState(pipe, &state, nullptr, nullptr, nullptr, nullptr, 0) == FALSE) {
        fail("GetNamedPipeHandleState");
    }
    return (state & PIPE_NOWAIT) != 0;
}

// Reads exactly count bytes, which are there already, from the server end of
// a no-wait pipe and drops them. (Wine's SetNamedPipeHandleState does not
// return for the server end of a full pipe, so its reads stay no-wait too.)
void discard(HANDLE pipe, std::size_t count) {
    char buffer[4096];
    while (count > 0) {
        const auto wanted = static_cast<DWORD>(std::min(count, sizeof buffer));
        DWORD got = 0;
        if (::ReadFile(pipe, buffer, wanted, &got, nullptr) == FALSE || got == 0) {
            fail("draining the filler");
        }
        count -= got;
    }
}

owned_handle open_empty_input() {
    SECURITY_ATTRIBUTES attributes = inheritable();
    const HANDLE input = ::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (input == INVALID_HANDLE_VALUE) {
        fail("CreateFile NUL");
    }
    return owned_handle(input);
}

// Reads until every write end is closed, which a pipe reports as broken.
std::string read_to_end(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    for (;;) {
        DWORD got = 0;
        if (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) == FALSE) {
            if (::GetLastError() == ERROR_BROKEN_PIPE) {
                return text;
            }
            fail("ReadFile");
        }
        text.append(buffer, got);
    }
}

// The UTF-16 text that the UTF-8 text stands for, or false when text is not
// valid UTF-8: a lone byte of 0x80 or above, say, which no UTF-16 command
// line can carry.
bool to_utf16(const std::string& text, std::wstring& wide) {
    wide.clear();
    if (text.empty()) {
        return true;
    }
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length == 0) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(length));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length) ==
           length;
}

// The quoting touches only ASCII, which UTF-8 and UTF-16 share, so the line
// is built in UTF-8 and converted whole; it throws for text that is not
// UTF-8, which can_pass_arguments reports first.
std::wstring command_line(const std::string& program, const std::vector<std::string>& arguments) {
    std::string line;
    append_quoted_program<char>(line, program);
    for (const std::string& argument : arguments) {
        line += ' ';
        append_quoted_argument<char>(line, argument);
    }
    std::wstring wide;
    if (!to_utf16(line, wide)) {
        throw std::invalid_argument("the command line " + escaped(line) + " is not UTF-8");
    }
    return wide;
}

// Under Wine, now and then, a new process dies before any of the program's
// own code has run: the address where Wine maps the shared user data is
// taken already ("failed to map the shared user data: c0000018" on Wine's
// standard error), and CreateProcess fails with ERROR_INTERNAL_ERROR.
// Starting the program again tests the same thing, so such a start is
// tried up to three times.
bool start_child(const wchar_t* application, std::wstring& line, STARTUPINFOW& startup,
                 PROCESS_INFORMATION& child) {
    constexpr int attempts = 3;
    for (int attempt = 1;; ++attempt) {
        if (::CreateProcessW(application, line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                             nullptr, &startup, &child) != FALSE) {
            return true;
        }
        if (::GetLastError() != ERROR_INTERNAL_ERROR || attempt == attempts) {
            return false;
        }
    }
}

// Starts program with exactly the command line line, waits for it and
// collects what it wrote. With application null, Windows finds the program
// from the line's first token; otherwise it starts application, and the line
// need not name it at all.
process_result run_child(const std::string& program, const wchar_t* application, std::wstring line,
                         stdout_target target) {
    const owned_handle input = open_empty_input();
    pipe_ends err = make_pipe();
    pipe_ends out;
    std::size_t filler = 0;
    switch (target) {
        case stdout_target::pipe:
            out = make_pipe();
            break;
        case stdout_target::full_device:
        case stdout_target::closed:
        case stdout_target::file_size_limit:
            break;
        case stdout_target::broken_pipe:
            out = make_pipe();
            out.read_end.reset();
            break;
        case stdout_target::full_nonblocking_pipe:
        case stdout_target::full_no_wait_pipe_closed:
            out = make_full_no_wait_pipe(filler);
            break;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    // A null handle is what a process started without standard output has.
    startup.hStdOutput = out.write_end.get();
    startup.hStdError = err.write_end.get();

    // No console for the child: its standard handles are then exactly the
    // ones given here, never a console's own, and no console window opens.
    // Under Wine, program is the Unix path the cross build knows. Wine opens
    // it as given, whichever drive the current directory is on, so it needs
    // no translation to a drive letter.
    PROCESS_INFORMATION child{};
    if (!start_child(application, line, startup, child)) {
        fail("CreateProcess " + program);
    }
    const owned_handle child_process(child.hProcess);
    const owned_handle child_thread(child.hThread);
    // The parent's copies of the write ends must go, or the reads below
    // would never see the end of either pipe; a full pipe's stays until its
    // mode is read.
    if (target != stdout_target::full_nonblocking_pipe) {
        out.write_end.reset();
    }
    err.write_end.reset();

    // Both pipes are read at once, so neither can fill and stall the child
    // while the other is read, and the wait below can give up on the child.
    std::future<std::string> error_text = std::async(std::launch::async, read_to_end, err.read_end.get());
    std::future<std::string> output_text;
    if (target == stdout_target::pipe) {
        output_text = std::async(std::launch::async, read_to_end, out.read_end.get());
    }
    if (target == stdout_target::full_nonblocking_pipe || target == stdout_target::full_no_wait_pipe_closed) {
        ::Sleep(static_cast<DWORD>(full_pipe_delay.count()));
        if (target == stdout_target::full_nonblocking_pipe) {
            discard(out.read_end.get(), filler);
        } else {
            out.read_end.reset();
        }
    }

    const DWORD waited = ::WaitForSingleObject(child_process.get(), run_time_limit_ms);
    if (waited == WAIT_TIMEOUT) {
        // Ending the child closes its ends of the pipes, so the reads finish
        // and the futures can be dropped.
        ::TerminateProcess(child_process.get(), 1);
        throw std::runtime_error(program + " did not end within " + std::to_string(run_time_limit_ms / 1000) +
                                 " seconds and was ended");
    }
    if (waited != WAIT_OBJECT_0) {
        fail("WaitForSingleObject");
    }
    process_result result;
    if (output_text.valid()) {
        result.standard_output = output_text.get();
    }
    if (target == stdout_target::full_nonblocking_pipe) {
        // The child has ended and the parent's write end goes now, so the pipe
        // holds all it ever will: the no-wait reads find it, then the end.
        result.output_still_nonblocking = in_no_wait_mode(out.write_end.get());
        out.write_end.reset();
        result.standard_output = read_to_end(out.read_end.get());
    }
    result.standard_error = error_text.get();
    DWORD exit_code = 0;
    if (::GetExitCodeProcess(child_process.get(), &exit_code) == FALSE) {
        fail("GetExitCodeProcess");
    }
    // Windows has no signals: a crash ends the process with an exception
    // code as its exit code, which the tests' exit code checks catch.
    result.exited = true;
    result.exit_code = static_cast<int>(exit_code);
    return result;
}

}  // namespace

bool supports(stdout_target target, std::string& reason) {
    switch (target) {
        case stdout_target::full_device:
            reason = "Windows has no device like /dev/full on which every write fails for want of space";
            return false;
        case stdout_target::file_size_limit:
            reason = "Windows has no per-process limit on the size of the files a process writes";
            return false;
        default:
            return true;
    }
}

bool can_pass_arguments(const std::string& program, const std::vector<std::string>& arguments,
                        std::string& reason) {
    std::wstring wide;
    const auto not_utf8 = std::ranges::find_if(
        arguments, [&wide](const std::string& argument) { return !to_utf16(argument, wide); });
    if (not_utf8 != arguments.end()) {
        reason = "the argument " + escaped(*not_utf8) +
                 " is not UTF-8, and a Windows command line holds UTF-16 text, not bytes";
        return false;
    }
    const std::size_t length = command_line(program, arguments).size();
    if (length + 1 > longest_windows_command_line) {
        reason = "the command line would be " + std::to_string(length) +
                 " UTF-16 code units, and Windows holds at most 32,767 with its terminating null";
        return false;
    }
    return true;
}

process_result run_process(const std::string& program, const std::vector<std::string>& arguments,
                           stdout_target target, start_signals signals) {
    std::string reason;
    if (!supports(target, reason) || !can_pass_arguments(program, arguments, reason)) {
        throw std::invalid_argument(reason);
    }
    if (signals != start_signals::inherited) {
        throw std::invalid_argument("Windows has no signal mask to hand a child");
    }
    return run_child(program, nullptr, command_line(program, arguments), target);
}

process_result run_command_line(const std::string& program, std::wstring line) {
    std::wstring application;
    if (!to_utf16(program, application)) {
        throw std::invalid_argument("the program path " + escaped(program) + " is not UTF-8");
    }
    return run_child(program, application.c_str(), std::move(line), stdout_target::pipe);
}

int exit_code_seen_for(int status) {
    return status;
}

}  // namespace telvaro::testing
