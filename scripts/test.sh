#!/usr/bin/env bash
# Installs what is missing, builds Tikmer and runs every test tier (unit, ui, e2e).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TIKMER_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
cd "$build_dir"
ctest --output-on-failure --timeout 600 "$@"
