#!/usr/bin/env bash
# Checks the one-way dependency rule from the includes: app -> TikmerKod -> {dial, Dane} -> platform,
# and inside platform: core <- {sys, graphics} <- ui. Prints every include that breaks it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0

# forbid FOLDER PATTERN WHY [ALLOWED]: no source under FOLDER includes a header whose path matches
# PATTERN, except the include lines that ALLOWED matches whole ("file:line:text" as grep prints them).
forbid() {
    local folder=$1 pattern=$2 why=$3 allowed=${4:-} hits
    hits=$(grep -rnE --include='*.cpp' --include='*.h' "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"($pattern)" \
        "$folder" || true)
    if [ -n "$allowed" ] && [ -n "$hits" ]; then
        hits=$(echo "$hits" | grep -vxE "$allowed" || true)
    fi
    if [ -n "$hits" ]; then
        echo "$why:"
        echo "$hits" | sed 's/^/    /'
        status=1
    fi
}

forbid platform 'TikmerKod/|Dane/|dial/|tools/|app/' "platform/ knows nothing of the program"
forbid platform/core 'platform/(graphics|sys|ui)/' "platform/core is the bottom layer"
forbid platform/sys 'platform/(graphics|ui)/' "platform/sys stands on core alone"
forbid platform/graphics 'platform/(sys|ui)/' "platform/graphics stands on core alone"
forbid dial 'TikmerKod/|platform/ui/|app/|tools/|Dane/' "dial/ works without the window"
forbid Dane 'TikmerKod/|platform/ui/|app/|tools/|dial/' "Dane/ works without the window"
forbid TikmerKod 'app/|tools/' "TikmerKod/ is below the program entry and the tools"
# The artwork generator draws to the window's control table and the store's item list, headers of plain
# values without Qt: those are all it may take from the window, and no other tool may take them.
forbid tools 'TikmerKod/|app/' "tools/ use the store, not the window" \
    'tools/artgen/[^:]+:[0-9]+:#include "TikmerKod/(ControlTable|description/StoredPictures)\.h"'
forbid TikmerKod/ControlTable.h '.' "the control table takes no header of the project but the colour and key values" \
    '[0-9]+:#include "platform/(graphics/Colors|ui/KeyCode)\.h"'

# The Qt backend reaches the Linux desktop only through its hook, qt/Desktop.h, which Linux answers; the
# Linux folder takes nothing else of the Qt backend, and the Windows backend neither.
forbid platform/ui/qt 'platform/ui/(linux|win32)/' "the Qt backend asks the desktop through qt/Desktop.h only"
forbid platform/ui/linux 'platform/ui/(qt|win32)/' "platform/ui/linux answers qt/Desktop.h and takes nothing else of a backend" \
    'platform/ui/linux/[^:]+:[0-9]+:#include "platform/ui/qt/Desktop\.h"'
forbid platform/ui/win32 'platform/ui/(qt|linux)/' "the Win32 backend stands alone"

# The headers of each platform layer are the same on every system: no toolkit or system header, and no
# header of a backend folder. Each backend's own headers live in its folder (qt/, linux/, win32/, posix/).
system_headers=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+(<Q|<windows\.h>|<unistd\.h>|"platform/[a-z]+/(qt|linux|win32|posix)/)' \
    platform/core/*.h platform/sys/*.h platform/graphics/*.h platform/ui/*.h || true)
if [ -n "$system_headers" ]; then
    echo "the layers' own headers name no toolkit, system or backend header:"
    echo "$system_headers" | sed 's/^/    /'
    status=1
fi
# Nothing above the platform reaches into a backend.
forbid TikmerKod 'platform/[a-z]+/(qt|linux|win32|posix)/' "the window uses the layers' own headers only"
forbid app 'platform/[a-z]+/(qt|linux|win32|posix)/' "the program entry uses the layers' own headers only"

# Every quoted include names its layer from the repository root.
unqualified=$(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^/"]+"' \
    app TikmerKod dial Dane platform tools tests bench fuzz || true)
if [ -n "$unqualified" ]; then
    echo "includes that do not name their layer:"
    echo "$unqualified" | sed 's/^/    /'
    status=1
fi

[ $status -eq 0 ] && echo "layers: every include follows the dependency rule"
exit $status
