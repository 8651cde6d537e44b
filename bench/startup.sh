#!/usr/bin/env bash
# What it costs to start TELVARO, against the floor of process start (a
# static program that only exits, built with the benchmarks) and /bin/true:
# wall time as paired ratios and page faults (bench/startup_benchmark.cpp),
# user-space instructions as callgrind counts them, and the size of the file.
# Each figure is printed beside its goal.
#
# Usage: bench/startup.sh [REPETITIONS [BUILD_DIR]]
#   REPETITIONS  rounds of the paired benchmark, interleaved (10)
#   BUILD_DIR    a build with benchmarks, TELVARO_BUILD_BENCHMARKS=ON (build/release)
# Needs valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

repetitions=${1:-10}
build=${2:-build/release}
telvaro=$build/TELVARO
benchmark=$build/bench/startup_benchmark
exit_only=$build/bench/exit_only
for file in "$telvaro" "$benchmark" "$exit_only"; do
    [[ -x $file ]] || fail "$file is missing: build the release preset first (cmake --workflow --preset release)"
done

# A binary that prints the wrong line would be timed for nothing.
expect_telvaro_1234 "$telvaro" "$telvaro" >/dev/null
longest=$(longest_digit_argument)

echo "Wall time, $repetitions interleaved rounds, medians:"
"$benchmark" "$exit_only" "$telvaro" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true 2>/dev/null |
    grep -E '^(Benchmark|start.*_(median|stddev))'

instructions() {
    { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || :; } |
        sed -n 's/.*Collected : *//p'
}

echo
echo "User-space instructions of one run (callgrind):"
printf '  %-34s %9s\n' "exit-only program" "$(instructions "$exit_only")"
printf '  %-34s %9s\n' "/bin/true" "$(instructions /bin/true)"
short_ir=$(instructions "$telvaro" 1234)
printf '  %-34s %9s   goal: at most 250\n' "TELVARO 1234" "$short_ir"
printf '  %-34s %9s\n' "TELVARO, 131,071 digits" "$(instructions "$telvaro" "$longest")"

echo
echo "Size:"
printf '  %-34s %9s bytes   goal: at most 3,072\n' "$telvaro" "$(stat -c %s "$telvaro")"
printf '  %-34s %9s bytes\n' "$exit_only" "$(stat -c %s "$exit_only")"
echo
echo "Goals for wall time: TELVARO 1234 : exit-only at most 1.05; TELVARO longest"
echo "argument : TELVARO 1234 at most 3 (exit-only longest argument : exit-only is"
echo "what the kernel alone takes for that argument)."
