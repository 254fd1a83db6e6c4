#!/usr/bin/env bash
# Builds the container fuzzer with clang and runs it for the given number of seconds (default 600).
# Seeds: the program's own packed asset store and a few small containers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
build="$root/build-fuzz"
bash "$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTIKMER_FUZZ=ON -DBUILD_TESTING=OFF \
    -DTIKMER_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target fuzz_asset_container dane_cli tikmer_container
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
cp "$build/TikmerKod/description/Grafika.dane" "$corpus/grafika.dane" 2>/dev/null || true
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
head -c 300 /dev/urandom > "$tmp/random.bin"
printf 'small test bytes' > "$tmp/text.txt"
"$build/tools/dane/dane" pack "$corpus/small-max.dane" "a=$tmp/random.bin:max" "b=$tmp/text.txt:none" >/dev/null
"$build/tools/dane/dane" pack "$corpus/small-fast.dane" "x=$tmp/text.txt:fastest" "y=$tmp/text.txt:default" >/dev/null
"$build/tools/dane/dane" pack "$corpus/empty.dane" >/dev/null
ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/fuzz_asset_container" "$corpus" -max_total_time="$seconds" \
    -max_len=200000 -rss_limit_mb=2048 -print_final_stats=1 2>&1 | tail -n 25
