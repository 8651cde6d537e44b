#!/usr/bin/env bash
# build-msi refuses, in one line and with a failing status, every version
# that an MSI's ProductVersion cannot hold (major and minor at most 255, build
# at most 65,535) before it builds anything, and takes the largest that fits.
#
# Usage: msi_version_limits.sh BUILD_MSI
set -euo pipefail
. "$(dirname "$0")/../support/check.sh"
build_msi=$1
need_inputs "$build_msi"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Runs build-msi for VERSION with a payload that does not exist; prints its
# standard error and fails when it did.
build() {
    { SOURCE_DATE_EPOCH=0 bash "$build_msi" "$1" "$work/no-payload" "$work/telvaro.msi" >/dev/null; } 2>&1
}

for version in 256.0.0 1.256.0 1.0.65536 1.0.100000 01.0.0 1.0 1.0.0.0 1.0.0-rc1; do
    if message=$(build "$version"); then
        echo "build-msi took $version"
        status=1
    elif [[ $message != *"$version is no MSI ProductVersion"* || $message == *$'\n'* ]]; then
        echo "build-msi refused $version without the one line that says why: $message"
        status=1
    fi
done
# The largest version passes the check and fails later, for the payload.
message=$(build 255.255.65535) || true
if [[ $message == *"no MSI ProductVersion"* ]]; then
    echo "build-msi refused 255.255.65535: $message"
    status=1
fi
((status != 0)) || echo "build-msi refuses each version an MSI cannot hold, and takes 255.255.65535"
exit $status
