#!/usr/bin/env bash
# scripts/i386-check.sh tells a kernel that refuses a program's format from one that runs it and from a
# probe that fails for another reason, by its exit status and its one line. Each case points the check
# at a program of its own through TIKMER_I386_PROBE.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# An ELF header for a machine that no kernel runs (e_machine 0x7777), so that no emulator registered
# with binfmt_misc takes it either: the kernel refuses its format, as a kernel without 32-bit support
# refuses a 32-bit program.
printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\000\002\000\167\167\001\000\000\000' >"$work/foreign"
printf '#!/bin/sh\necho "wine-8.0 (Debian 8.0~repack-4)"\n' >"$work/answers"
printf '#!/bin/sh\necho "could not load the preloader" >&2\nexit 3\n' >"$work/breaks"
chmod +x "$work/foreign" "$work/answers" "$work/breaks"

# probe | expected status | a text the line must hold
cases=(
    "foreign|1|kernel runs no 32-bit (i386) program: $work/foreign gave \"Exec format error\""
    "answers|0|this machine runs 32-bit (i386) programs ($work/answers)"
    "breaks|2|could not load the preloader"
)
for case in "${cases[@]}"; do
    IFS='|' read -r probe expected text <<<"$case"
    status=0
    output=$(TIKMER_I386_PROBE=$work/$probe bash "$root/scripts/i386-check.sh") || status=$?
    [ "$status" = "$expected" ] || fail "$probe: status $status, expected $expected; it said: $output"
    grep -qF "$text" <<<"$output" || fail "$probe: the output lacks '$text': $output"
done

# Without a probe named, the check runs one of its own and gives an answer of the first two kinds.
status=0
output=$(env -u TIKMER_I386_PROBE bash "$root/scripts/i386-check.sh") || status=$?
case $status in
0 | 1) ;;
*) fail "the check's own probe failed: $output" ;;
esac
echo "the 32-bit check tells a refused format, a running program and a broken probe apart"
