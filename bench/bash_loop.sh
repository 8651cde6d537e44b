#!/usr/bin/env bash
# What a script that writes 5,000 values pays for each line, three ways side
# by side in one run: the bash builtin, bash's own printf one-liner (the
# yardstick) and the program, one process a value; and a fourth loop that
# calls bash's no-op builtin `:` on each value, the least a loop that calls a
# builtin costs. Each round runs the loops in a fresh bash each, in an order
# that turns every round, and times the loop alone; the figures are the
# medians over the rounds of each loop's time and of its ratio to printf and
# to `:` in the same round. The three writing loops are first checked to
# write the same bytes.
#
# Usage: bench/bash_loop.sh [ROUNDS [BUILD_DIR]]
#   ROUNDS     rounds of the three loops (5)
#   BUILD_DIR  a build with TELVARO and TELVARO.bash (build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

rounds=${1:-5}
build=${2:-build/release}
telvaro=$build/TELVARO
builtin=$build/TELVARO.bash
for file in "$telvaro" "$builtin"; do
    [[ -f $file ]] || fail "$file is missing: build the release preset first (cmake --workflow --preset release)"
done

# The loops, each given the values' count, the program and the builtin.
# shellcheck disable=SC2016 # Expanded by the bash that runs the loop.
declare -A loops=(
    [builtin]='for ((v = 0; v < $0; v++)); do TELVARO "$v"; done'
    [printf]='for ((v = 0; v < $0; v++)); do printf '\''"ID"=hex:%x,%x\r\n'\'' $((v & 255)) $((v >> 8 & 255)); done'
    [program]='for ((v = 0; v < $0; v++)); do "$1" "$v"; done'
    [colon]='for ((v = 0; v < $0; v++)); do : "$v"; done'
)
order=(builtin printf program colon)
values=5000

# Runs one loop in a fresh bash with its output on OUTPUT, and prints the
# loop's own time in microseconds.
run_loop() {
    local way=$1 output=$2
    # shellcheck disable=SC2016 # Expanded by the bash that runs the loop.
    bash -c 'enable -f "$2" TELVARO || exit
        start=${EPOCHREALTIME/./}
        { '"${loops[$way]}"'; } >"$3"
        echo $((${EPOCHREALTIME/./} - start))' "$values" "$telvaro" "$builtin" "$output"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for way in "${order[@]}"; do
    run_loop "$way" "$work/$way" >/dev/null
done
cmp "$work/builtin" "$work/printf" || fail "the builtin and printf wrote different bytes"
cmp "$work/program" "$work/printf" || fail "the program and printf wrote different bytes"

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

declare -A times ratios colon_ratios
for ((round = 0; round < rounds; round++)); do
    declare -A took=()
    for ((i = 0; i < ${#order[@]}; i++)); do
        way=${order[(i + round) % ${#order[@]}]}
        took[$way]=$(run_loop "$way" /dev/null)
    done
    for way in "${order[@]}"; do
        times[$way]+="${took[$way]}"$'\n'
        ratios[$way]+="$(awk -v a="${took[$way]}" -v b="${took[printf]}" 'BEGIN { printf "%.3f", a / b }')"$'\n'
        colon_ratios[$way]+="$(awk -v a="${took[$way]}" -v b="${took[colon]}" 'BEGIN { printf "%.3f", a / b }')"$'\n'
    done
done

echo "$values values to /dev/null, $rounds rounds, medians:"
printf '  %-8s %12s %14s %16s %12s\n' loop "time (ms)" "per value (µs)" "ratio to printf" "ratio to :"
for way in "${order[@]}"; do
    microseconds=$(printf '%s' "${times[$way]}" | median)
    printf '  %-8s %12.1f %14.2f %16.2f %12.2f\n' "$way" "$(awk -v t="$microseconds" 'BEGIN { print t / 1000 }')" \
        "$(awk -v t="$microseconds" -v n="$values" 'BEGIN { print t / n }')" \
        "$(printf '%s' "${ratios[$way]}" | median)" "$(printf '%s' "${colon_ratios[$way]}" | median)"
done
echo "Goal: builtin : printf at most 1.0. \`:\`, for scale, is the least a builtin's call costs in the loop."
