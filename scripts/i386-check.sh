#!/usr/bin/env bash
# Asks this machine whether its kernel runs 32-bit (i386) programs, which the 32-bit Windows tier needs
# for 32-bit Wine. Some kernels are built without that support, and there even the installed 32-bit
# Wine cannot start. Prints one line and exits with:
#
#   0  the kernel runs 32-bit programs
#   1  it does not: the kernel refuses the program's format ("Exec format error")
#   2  the probe failed otherwise (its output follows the line); that is a fault, not a missing feature
#
# The probe is the program that TIKMER_I386_PROBE names, else the 32-bit Wine loader where it is
# installed, else a 32-bit program of three instructions written here. It is started with --version.
set -uo pipefail

# The program of three instructions, an ELF file for i386 that exits with status 0:
#   _start: movl $1, %eax; xorl %ebx, %ebx; int $0x80
# (made with "as --32" and "ld -m elf_i386 -N -s --build-id=none").
exit_program_base64=f0VMRgEBAQAAAAAAAAAAAAIAAwABAAAAVIAECDQAAABwAAAAAAAAADQAIAABACgAAwACAAEAAABUAAAAVIAECFSABAgJAAAACQAAAAcAAAABAAAAuAEAAAAx282AAC5zaHN0cnRhYgAudGV4dAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAALAAAAAQAAAAcAAABUgAQIVAAAAAkAAAAAAAAAAAAAAAEAAAAAAAAAAQAAAAMAAAAAAAAAAAAAAF0AAAARAAAAAAAAAAAAAAABAAAAAAAAAA==

probe=${TIKMER_I386_PROBE:-}
work=""
trap '[ -z "$work" ] || rm -rf "$work"' EXIT
if [ -z "$probe" ] && [ -x /usr/lib/wine/wine ]; then
    probe=/usr/lib/wine/wine
fi
if [ -z "$probe" ]; then
    work=$(mktemp -d "${TMPDIR:-/tmp}/tikmer-i386-check.XXXXXX")
    probe=$work/exit
    echo "$exit_program_base64" | base64 -d >"$probe"
    chmod +x "$probe"
fi

# Started by the shell, a program whose format the kernel refuses ends with status 126 and the
# system's own words for ENOEXEC.
output=$( (exec "$probe" --version) 2>&1 </dev/null)
status=$?
if [ "$status" -eq 0 ]; then
    echo "this machine runs 32-bit (i386) programs ($probe)"
    exit 0
fi
if [ "$status" -eq 126 ] && grep -q "Exec format error" <<<"$output"; then
    echo "this machine's kernel runs no 32-bit (i386) program: $probe gave \"Exec format error\""
    exit 1
fi
echo "the 32-bit probe $probe failed with status $status:"
echo "$output"
exit 2
