#!/usr/bin/env bash
# Installs what is missing, builds Tikmer and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
exec "${TIKMER_BUILD_DIR:-$root/build}/app/tikmer"
