#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of seconds (default 600), one
# after the other, on the committed seeds in fuzz/corpus/TARGET plus what earlier runs found (kept in
# the build folder, so the committed seeds never change). Prints one line a target: executions, seconds,
# and findings; a finding's input is kept under build-fuzz/findings/. Exits with 1 when any target found
# something.
#   usage: fuzz/run.sh [seconds] [target ...]    targets: asset_container png_image code_page lap_journal
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(asset_container png_image code_page lap_journal)
build=${TIKMER_FUZZ_BUILD_DIR:-$root/build-fuzz}

bash "$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTIKMER_FUZZ=ON -DBUILD_TESTING=OFF \
    -DTIKMER_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target dane_cli tikmer_container $(printf 'fuzz_%s ' "${targets[@]}")

declare -A max_len=([asset_container]=200000 [png_image]=65536 [code_page]=4096 [lap_journal]=16384)
mkdir -p "$build/findings"
status=0
summary=()
for target in "${targets[@]}"; do
    work="$build/fuzz-corpus/$target"
    mkdir -p "$work"
    # The program's own packed store is a seed of the container fuzzer, made by this build.
    if [ "$target" = asset_container ]; then
        cp "$build/TikmerKod/description/Grafika.dane" "$work/grafika.dane"
    fi
    log="$build/findings/$target.log"
    set +e
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/fuzz/fuzz_$target" "$work" "$root/fuzz/corpus/$target" \
        -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=60 -rss_limit_mb=2560 \
        -artifact_prefix="$build/findings/$target-" -print_final_stats=1 > "$log" 2>&1
    result=$?
    set -e
    executions=$(awk '/^stat::number_of_executed_units/ { print $NF }' "$log")
    spent=$(awk '/^Done [0-9]+ runs in/ { print $(NF-1) }' "$log")
    if [ $result -eq 0 ]; then
        findings=none
    else
        findings="FOUND (see $log)"
        status=1
        tail -n 40 "$log" >&2
    fi
    summary+=("$(printf '%-16s %12s executions %6s s   findings: %s' "$target" "${executions:-?}" \
        "${spent:-?}" "$findings")")
done
printf '%s\n' "${summary[@]}"
exit $status
