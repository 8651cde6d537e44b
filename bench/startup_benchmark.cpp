// What it costs to start TELVARO, as ratios to programs run side by side with
// it: each iteration starts the exit-only program (the floor of process
// start), /bin/true and TELVARO one after another, so a change in the
// machine's load falls on all of them alike, and reports TELVARO's wall time
// with the ratios. A second benchmark pairs the longest argument Linux passes
// with a short one. Page faults are the child's own, from wait4.
//
// Usage: startup_benchmark EXIT_ONLY TELVARO [benchmark options]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

using clock = std::chrono::steady_clock;

// One program and its arguments, ready for posix_spawn.
class command {
public:
    explicit command(std::vector<std::string> words) : words_(std::move(words)) {
        std::transform(words_.begin(), words_.end(), std::back_inserter(argv_),
                       [](std::string& word) { return word.data(); });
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

// Times the measured command, started right after each of the yardsticks,
// and reports the ratio of its total wall time to each yardstick's.
void paired_start(benchmark::State& state, const command& measured, const std::vector<command>& yardsticks,
                  const std::vector<std::string>& yardstick_names) {
    std::vector<double> yardstick_seconds(yardsticks.size());
    double measured_seconds = 0;
    long page_faults = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < yardsticks.size(); ++i) {
            yardstick_seconds[i] += run(yardsticks[i]).seconds;
        }
        const run_cost cost = run(measured);
        measured_seconds += cost.seconds;
        page_faults += cost.page_faults;
        state.SetIterationTime(cost.seconds);
    }
    for (std::size_t i = 0; i < yardsticks.size(); ++i) {
        state.counters["ratio_to_" + yardstick_names[i]] = measured_seconds / yardstick_seconds[i];
    }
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
    // The longest single argument Linux passes: 131,071 bytes and the zero byte.
    std::string digits;
    while (digits.size() < 131071) {
        digits += static_cast<char>('0' + digits.size() % 10);
    }
    const command long_run({argv[2], digits});

    benchmark::RegisterBenchmark("start/TELVARO 1234", paired_start, short_run,
                                 std::vector<command>{exit_only, bin_true},
                                 std::vector<std::string>{"exit_only", "bin_true"})
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("start/TELVARO longest argument", paired_start, long_run,
                                 std::vector<command>{short_run}, std::vector<std::string>{"TELVARO_1234"})
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
