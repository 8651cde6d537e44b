# The guards that the check scripts under tests/ share, so that none of them
# passes without having checked: a check fails when it was given nothing to
# check, and is skipped, never passed, when a tool it runs is missing. It is
# POSIX sh, for the checks that sh runs, and bash's checks source it too:
#
#   . "$(dirname "$0")/../support/check.sh"

# Ends the check as skipped unless every TOOL, a name on PATH or a path, is
# there to run. 77 is what CTest counts as skipped where the tests are not
# required (SKIP_RETURN_CODE; anywhere else it is a failure), and what
# autopkgtest counts as skipped.
#
# Usage: need_tools TOOL...
need_tools() {
    for needed_tool in "$@"; do
        if ! command -v "$needed_tool" >/dev/null 2>&1; then
            echo "'$needed_tool' not found: nothing was checked"
            exit 77
        fi
    done
}

# Fails the check unless it was given at least one FILE, and each FILE is
# there with something in it.
#
# Usage: need_inputs FILE...
need_inputs() {
    if [ $# -eq 0 ]; then
        echo "no file given: nothing was checked"
        exit 1
    fi
    for needed_input in "$@"; do
        if [ ! -s "$needed_input" ]; then
            echo "'$needed_input' is missing or empty: nothing was checked"
            exit 1
        fi
    done
}

# A check of many cases notes each failed one and goes on to the next, so
# that one run shows every fault; it ends with exit "$status".
#
# Usage: fail WHAT
status=0
fail() {
    echo "FAILED: $*"
    status=1
}
