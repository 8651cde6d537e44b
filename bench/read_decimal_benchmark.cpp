// Throughput of read_decimal, in bytes of argument per second, on arguments of
// everyday length and on the longest argument Linux passes to a program.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "decimal_reader.h"
#include "support/digit_run.h"

namespace {

void read_decimal_throughput(benchmark::State& state, const std::string& text) {
    const char* const argument = text.c_str();
    for (auto _ : state) {
        benchmark::DoNotOptimize(telvaro::read_decimal(argument));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK_CAPTURE(read_decimal_throughput, four_digits, std::string("1234"));
BENCHMARK_CAPTURE(read_decimal_throughput, white_space_sign_and_wrap, std::string("\t -4294967297"));
BENCHMARK_CAPTURE(read_decimal_throughput, longest_argument,
                  telvaro::testing::digit_run(telvaro::testing::longest_linux_argument));

}  // namespace

BENCHMARK_MAIN();
