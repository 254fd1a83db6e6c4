#!/usr/bin/env bash
# Configures and builds Tikmer into a build folder (default: build). Extra arguments go to CMake.
# TIKMER_BUILD_TARGETS names the targets to build (default: all); TIKMER_WERROR=ON makes warnings errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TIKMER_BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DTIKMER_WERROR="${TIKMER_WERROR:-OFF}" "$@"
# shellcheck disable=SC2086 # the targets are a list of names
cmake --build "$build_dir" ${TIKMER_BUILD_TARGETS:+--target $TIKMER_BUILD_TARGETS}
