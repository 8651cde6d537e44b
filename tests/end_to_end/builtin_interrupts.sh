#!/usr/bin/env bash
# The builtin blocked in its write, on an output nobody reads, and a signal
# reaching its shell: it ends as bash's own printf blocked at the same place
# ends. Each case runs a fresh bash twice, once with TELVARO 1 and once with
# printf writing the same line, sends the signal once the write waits, and
# compares how the two shells end: their status and what the script printed
# (printf adds an error message, which is not compared). Then Ctrl-C in an
# interactive bash in a terminal, and a background job that ends while the
# builtin waits for room, which must not end the write.
#
# A write is known to be waiting by the kernel's word for where the shell
# sleeps (/proc/PID/wchan). Every wait here is bounded; a shell that outlives
# its bound is killed and the case fails. Besides bash and coreutils it needs
# perl and util-linux's script, which every Debian system has (perl-base and
# bsdutils are essential).
#
# Usage: builtin_interrupts.sh BUILTIN
#   BUILTIN  the builtin's file, as enable -f takes it (/usr/lib/bash/TELVARO)
set -euo pipefail
. "$(dirname "$0")/../support/check.sh"
builtin=$1
need_tools perl script dd grep sed
need_inputs "$builtin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# How long a shell may take to reach its write, or to end once signalled.
bound_seconds=20

# Fills the pipe or FIFO behind descriptor FD until it takes no more; a
# 4096-byte write that finds no room for all of it fails at once.
fill() {
    dd if=/dev/zero of="/dev/fd/$1" bs=4096 count=64 oflag=nonblock 2>/dev/null || true
}

# The outputs nobody reads, each full from the start: a FIFO whose reader
# (this script) reads only in the last case, and a pipe to a process that
# never reads.
mkfifo "$work/fifo"
# shellcheck disable=SC2094 # The two ends of one FIFO, each opened once.
exec {fifo_reader}<>"$work/fifo" {fifo}>"$work/fifo"
fill "$fifo"
exec {pipe}> >(exec sleep infinity)
pipe_reader=$!
trap 'kill "$pipe_reader"; rm -rf "$work"' EXIT
fill "$pipe"
declare -A outputs=([a FIFO]=$fifo [a pipe]=$pipe)

# Starts bash -c SCRIPT in the background with SIGINT and SIGQUIT as a shell
# started by a terminal or a service manager has them: this script's
# background jobs would ignore both, and bash would keep them ignored.
start_bash() {
    perl -e '$SIG{INT} = $SIG{QUIT} = "DEFAULT"; exec { $ARGV[0] } @ARGV or die "bash: $!\n"' \
        bash -c "$@" &
}

# Waits until process PID sleeps where WHERE (a pattern) says, or its bound
# has passed.
wait_until_sleeping_in() {
    local pid=$1 where=$2 tries
    for ((tries = bound_seconds * 20; tries > 0; tries--)); do
        # shellcheck disable=SC2053 # where is a pattern.
        [[ $(<"/proc/$pid/wchan") == $where ]] 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

# Waits for the background process PID and sets ended to its status as wait
# gives it; a process that outlives the bound is killed, and ended is "hung".
# It has ended once it is gone from /proc or left there for its status.
wait_bounded() {
    local pid=$1 tries
    for ((tries = bound_seconds * 20; tries > 0; tries--)); do
        [[ -e /proc/$pid && $(<"/proc/$pid/stat") != *") Z "* ]] 2>/dev/null || break
        sleep 0.05
    done
    ended=0
    if ((tries == 0)); then
        kill -KILL "$pid"
        wait "$pid" 2>/dev/null || true
        ended=hung
    else
        wait "$pid" || ended=$?
    fi
}

# Runs SETUP, then WRITE to descriptor 3 (output OUTPUT), then a line that
# shows whether the script went on; sends SIGNAL once the write waits, and
# prints how the shell ended and what it printed to descriptor 4. (Standard
# output would do for neither: a trap that runs as the write is given up
# runs with the write's redirections still in place.)
ending() {
    local setup=$1 write=$2 output=$3 signal=$4 pid
    # shellcheck disable=SC2016 # Expanded by the bash that runs the case.
    start_bash 'enable -f "$0" TELVARO || exit 100
        eval "$1"
        eval "$2 >&3"
        echo "went on" >&4' "$builtin" "$setup" "$write" 3>&"$output" 4>"$work/printed" >/dev/null 2>&1
    pid=$!
    if ! wait_until_sleeping_in "$pid" '*pipe_write*'; then
        kill -KILL "$pid"
        wait "$pid" || true
        echo "never waited in its write"
        return
    fi
    kill -s "$signal" "$pid"
    wait_bounded "$pid"
    echo "status $ended, printed: $(<"$work/printed")"
}

# Each case: its name, the shell's setup, the signal, and how the shell must
# end besides ending as printf's does (empty: as printf's alone).
cases=(
    "a trap on TERM|trap 'exit 7' TERM|TERM|status 7, printed: "
    "a trap that lets the script go on|trap 'echo trap ran >&4' USR1|USR1|"
    "SIGINT with no trap|:|INT|"
    "SIGTERM, with an EXIT trap that makes bash catch it|trap 'echo exit trap ran >&4' EXIT|TERM|"
)
for output_name in "${!outputs[@]}"; do
    for case in "${cases[@]}"; do
        IFS='|' read -r name setup signal expected <<<"$case"
        builtin_ending=$(ending "$setup" "TELVARO 1" "${outputs[$output_name]}" "$signal")
        printf_ending=$(ending "$setup" "printf '\"ID\"=hex:1,0\\r\\n'" "${outputs[$output_name]}" "$signal")
        what="$name, blocked on $output_name"
        if [[ $printf_ending == "never waited"* || $printf_ending == "status hung"* ]]; then
            fail "$what: printf's shell, the reference, did not wait or did not end: $printf_ending"
        fi
        [[ $builtin_ending == "$printf_ending" ]] ||
            fail "$what: the builtin's shell ended with $builtin_ending, printf's with $printf_ending"
        [[ -z $expected || $builtin_ending == "$expected" ]] || fail "$what: $builtin_ending, not $expected"
        echo "$what: $builtin_ending"
    done
done

# Ctrl-C in an interactive bash in a terminal: the shell abandons the command
# line, as after printf ($? is 130), returns to its prompt and still works,
# with the signals it blocks as they were. The typed lines go to script's
# terminal through a FIFO; the shell's screen is read back from a file.
interactive_ctrl_c() {
    local keys screen=$work/screen pid
    if ! script -qec true /dev/null >/dev/null 2>&1 </dev/null; then
        fail "Ctrl-C in an interactive bash: script cannot open a terminal here (is /dev/pts mounted?)"
        return
    fi
    mkfifo "$work/keys"
    TERM=dumb script -qfec 'bash --norc --noprofile -i' /dev/null <"$work/keys" >"$screen" 2>&1 &
    local terminal=$!
    exec {keys}>"$work/keys"
    # The mask from bash's own reads, as no command it starts would show it.
    # shellcheck disable=SC2016 # Expanded by the interactive bash.
    printf '%s\n' "PS1='prompt> '" "enable -f $(printf '%q' "$builtin") TELVARO" \
        'mask() { while read -r m; do [[ $m == SigBlk* ]] && echo "$1 ${m//[[:space:]]/}"; done </proc/$$/status; }' \
        'echo "pid=$$"; mask before' \
        "TELVARO 1 >$(printf '%q' "$work/fifo"); echo went on" >&"$keys"
    local tries
    for ((tries = bound_seconds * 20; tries > 0; tries--)); do
        pid=$(grep -ao 'pid=[0-9][0-9]*' "$screen" | tail -n 1) && break
        sleep 0.05
    done
    pid=${pid#pid=}
    if [[ -n $pid ]] && wait_until_sleeping_in "$pid" '*pipe_write*'; then
        printf '\003' >&"$keys"
        printf '%s\n' 'echo "status=$?"; mask after; echo done' >&"$keys"
        for ((tries = bound_seconds * 20; tries > 0; tries--)); do
            grep -aq '^done' "$screen" && break
            sleep 0.05
        done
    fi
    echo exit >&"$keys"
    exec {keys}>&-
    wait_bounded "$terminal"
    # A shell still blocked in its write outlives its terminal.
    if [[ $ended == hung && -n $pid ]]; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    local shown
    shown=$(tr -d '\r' <"$screen")
    local before after
    before=$(sed -n 's/^before //p' <<<"$shown")
    after=$(sed -n 's/^after //p' <<<"$shown")
    if ! grep -aq '^done' <<<"$shown"; then
        fail "Ctrl-C in an interactive bash: it never came back to its prompt: $shown"
    elif grep -aq '^went on' <<<"$shown" || ! grep -aqx 'status=130' <<<"$shown"; then
        fail "Ctrl-C in an interactive bash: the command line was not abandoned as after printf: $shown"
    elif [[ -z $before || $before != "$after" ]]; then
        fail "Ctrl-C in an interactive bash: the mask was $before and is $after"
    else
        echo "Ctrl-C in an interactive bash: back at its prompt, \$? 130, $after as before"
    fi
}
interactive_ctrl_c

# A background job that ends while the builtin waits for room on a full
# non-blocking output: bash catches its SIGCHLD and acts on it later, so the
# wait goes on, and once the output is drained the whole line arrives and the
# status is the line's. The job ends on cue, once the builtin waits; it is
# known to have ended, and its SIGCHLD to have been handled, when bash has
# reaped it. The output is opened non-blocking by perl, as a parent may hand
# it over; bash cannot open one so. SETUP runs first: with a trap on CHLD,
# the trap waits for the write, as it would for printf's.
background_job_ends() {
    local setup=$1 what="a background job ending during the wait${1:+, with $1}"
    fill "$fifo"
    rm -f "$work/cue"
    mkfifo "$work/cue"
    exec {cue}<>"$work/cue"
    # shellcheck disable=SC2016 # Expanded by the bash that runs the case.
    perl -MFcntl -e 'sysopen(my $output, shift, O_WRONLY | O_NONBLOCK) or die "$!\n";
        open(STDOUT, ">&", $output) or die "$!\n"; exec { $ARGV[0] } @ARGV or die "bash: $!\n"' \
        "$work/fifo" bash -c 'enable -f "$0" TELVARO || exit 100
            eval "$2"
            read -r <&3 &
            echo "$!" >"$1"
            TELVARO 1234' "$builtin" "$work/job" "$setup" 3<&"$cue" &
    local pid=$! job=""
    if wait_until_sleeping_in "$pid" '*poll*'; then
        job=$(<"$work/job")
        echo >&"$cue"
        local tries
        for ((tries = bound_seconds * 20; tries > 0; tries--)); do
            [[ -e /proc/$job ]] || break
            sleep 0.05
        done
    fi
    # What the pipe holds now, past the filler; the builtin's line may come
    # while it is read, and after.
    drain() {
        { dd iflag=nonblock bs=65536 <&"$fifo_reader" 2>/dev/null || true; } | tr -d '\0'
    }
    # Each ends in x, so that no line end is lost to the substitution.
    local drained rest
    drained=$(drain && echo x)
    wait_bounded "$pid"
    rest=$(drain && echo x)
    drained=${drained%x}${rest%x}
    exec {cue}>&-
    if [[ -n $job && $ended == 14 && $drained == $'"ID"=hex:d2,4\r\n' ]]; then
        echo "$what: the line arrived, status 14"
    else
        fail "$what: status $ended, the output held $drained"
    fi
}
background_job_ends ""
background_job_ends "trap : CHLD"

[[ $status -eq 0 ]] && echo "each signal ends the builtin's write as it ends printf's, and only those do"
exit $status
