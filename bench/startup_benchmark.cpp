// What it costs to start TELVARO, as ratios to programs run side by side with
// it, in turns, so a change in the machine's load falls on both alike:
// TELVARO against the exit-only program (the floor of process start) and
// against /bin/true, and TELVARO with the longest argument Linux passes
// against TELVARO with a short one, beside what the kernel alone takes to
// pass that argument. Page faults are the child's own, from wait4.
//
// Usage: startup_benchmark EXIT_ONLY TELVARO [benchmark options]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "support/digit_run.h"

extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

using clock = std::chrono::steady_clock;

// One program and its arguments, ready for posix_spawn.
class command {
public:
    explicit command(std::vector<std::string> words) : words_(std::move(words)) {
        // The words stay non-const: data() of a const string gives const
        // char*, which argv cannot hold.
        // cppcheck-suppress constParameterReference
        const auto characters_of = [](std::string& word) { return word.data(); };
        std::ranges::transform(words_, std::back_inserter(argv_), characters_of);
        argv_.push_back(nullptr);
    }
    [[nodiscard]] char* const* argv() const {
        return argv_.data();
    }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
};

struct run_cost {
    double seconds = 0;
    long page_faults = 0;
};

// Starts the command with standard output on /dev/null and waits for it.
run_cost run(const command& program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = clock::now();
    pid_t child = 0;
    const int error = posix_spawn(&child, program.argv()[0], &actions, nullptr, program.argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error(std::string("cannot start ") + program.argv()[0]);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = clock::now() - start;
    return {elapsed.count(), usage.ru_minflt + usage.ru_majflt};
}

// Times the measured command and the yardstick in turns, and reports the
// ratio of their total wall times. They swap places every iteration: a
// program started right after another runs in what that one left in the
// caches, so a fixed order would favour one of them.
void paired_start(benchmark::State& state, const command& measured, const command& yardstick) {
    double measured_seconds = 0;
    double yardstick_seconds = 0;
    long page_faults = 0;
    bool measured_first = true;
    for (auto _ : state) {
        const double before = measured_first ? 0 : run(yardstick).seconds;
        const run_cost cost = run(measured);
        const double after = measured_first ? run(yardstick).seconds : 0;
        yardstick_seconds += before + after;
        measured_seconds += cost.seconds;
        page_faults += cost.page_faults;
        measured_first = !measured_first;
        state.SetIterationTime(cost.seconds);
    }
    state.counters["ratio"] = measured_seconds / yardstick_seconds;
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(page_faults), benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 3) {
        static_cast<void>(
            std::fputs("usage: startup_benchmark EXIT_ONLY TELVARO [benchmark options]\n", stderr));
        return 2;
    }
    const command exit_only({argv[1]});
    const command bin_true({"/bin/true"});
    const command short_run({argv[2], "1234"});
    const std::string digits = telvaro::testing::digit_run(telvaro::testing::longest_linux_argument);
    const command long_run({argv[2], digits});
    // What the kernel alone takes to pass that argument to a new process.
    const command exit_only_long({argv[1], digits});

    const auto pair = [](const char* name, const command& measured, const command& yardstick) {
        benchmark::RegisterBenchmark(name, paired_start, measured, yardstick)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    };
    pair("start/TELVARO 1234 : exit-only", short_run, exit_only);
    pair("start/TELVARO 1234 : /bin/true", short_run, bin_true);
    pair("start/TELVARO longest argument : TELVARO 1234", long_run, short_run);
    pair("start/exit-only longest argument : exit-only", exit_only_long, exit_only);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
