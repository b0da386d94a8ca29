#!/usr/bin/env bash
# Runs a fuzzer briefly on a copy of its seed corpus, so that the inputs it
# finds stay out of the source tree. A crashing input is kept in the build
# folder (the test's working directory) as crash-*.
set -euo pipefail
fuzzer=$1
seeds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$seeds"/* "$work"/
"$fuzzer" -runs=20000 -max_total_time=15 -max_len=4096 -print_final_stats=1 -artifact_prefix="$PWD/" "$work"
