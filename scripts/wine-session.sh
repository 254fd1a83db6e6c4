#!/usr/bin/env bash
# Manages the Wine prefix that the Windows tests run in (TIKMER_WINEPREFIX) and one persistent wineserver
# for it, so that each test starts in a fraction of a second instead of booting Wine anew.
#
#   bash scripts/wine-session.sh prepare   # creates the prefix when it is not there yet
#   bash scripts/wine-session.sh start     # prepare, then start the persistent wineserver
#   bash scripts/wine-session.sh stop      # end the wineserver and every Windows process of the prefix
#
# The prefix is meant to be thrown away after the run (rm -rf it after stop). Nothing here touches any
# other prefix or wineserver. Programs run by scripts/wine-run.sh under the same TIKMER_WINEPREFIX use the
# session's wineserver; without a session each of them starts Wine by itself.
set -euo pipefail

# wine-run.sh sources this file for the settings below; run as a script it carries out a command.
# TIKMER_WINEARCH is win64 (the default: a 64-bit prefix, which runs 32-bit programs as well) or win32 (a
# 32-bit prefix under 32-bit Wine, as on 32-bit Windows).
tikmer_wine_arch=${TIKMER_WINEARCH:-win64}
if [ "$tikmer_wine_arch" = win32 ]; then
    tikmer_wine_prefix=${TIKMER_WINEPREFIX:-${TMPDIR:-/tmp}/tikmer-wine32-$(id -u)}
    tikmer_wine_loader=/usr/lib/wine/wine
    tikmer_wine_server=/usr/lib/wine/wineserver32
else
    tikmer_wine_prefix=${TIKMER_WINEPREFIX:-${TMPDIR:-/tmp}/tikmer-wine-$(id -u)}
    tikmer_wine_loader=/usr/lib/wine/wine64
    tikmer_wine_server=/usr/lib/wine/wineserver64
    [ -x "$tikmer_wine_loader" ] || tikmer_wine_loader=$(command -v wine64 || command -v wine || echo wine64)
fi
[ -x "$tikmer_wine_server" ] || tikmer_wine_server=$(command -v wineserver || echo wineserver)

tikmer_wine_environment() {
    export WINEPREFIX=$tikmer_wine_prefix
    export WINEARCH=$tikmer_wine_arch
    export WINELOADER=$tikmer_wine_loader
    export WINEDEBUG=${TIKMER_WINEDEBUG:--all}
    # Debian's Wine keeps the server's socket in a folder under TMPDIR, so every process of a prefix must
    # see the same TMPDIR or it starts a wineserver of its own.
    export TMPDIR=/tmp
    # Wine reads the command line and the names of Linux files in the character set of the Linux locale;
    # names beyond ASCII, as tests write them, need UTF-8.
    if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
        export LC_ALL=C.UTF-8
    fi
    # No .NET or HTML engine to offer for download, and no menu entries or file associations on the host.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

if [ "${BASH_SOURCE[0]}" != "$0" ]; then
    return 0
fi

script=$(basename "$0")
fail() {
    echo "$script: $*" >&2
    exit 1
}

prefix=$tikmer_wine_prefix
ready_mark=$prefix/.tikmer-ready
pid_file=$prefix/.tikmer-wineserver.pid
tikmer_wine_environment

prepare() {
    [ -f "$ready_mark" ] && return 0
    command -v "$tikmer_wine_loader" >/dev/null ||
        fail "Wine ($tikmer_wine_loader) is missing; run scripts/install-windows-deps.sh"
    mkdir -p "$prefix"
    # Tests running side by side may all find the prefix missing; one creates it, the others wait.
    exec 9>"$prefix/.tikmer-lock"
    flock 9
    if [ ! -f "$ready_mark" ]; then
        local log=$prefix/.tikmer-wineboot.log
        # A crash ends the program with the exception's code. Wine's default of attaching its debugger
        # opens a dialog that waits for a click when there is a display, and now and then makes the
        # crashed program exit with status 0.
        cat >"$prefix/.tikmer-settings.reg" <<'EOF'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Auto"="1"
"Debugger"="tikmer-no-debugger"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
EOF
        # The lock is not handed on: Wine's services started here outlive this script.
        if ! { "$tikmer_wine_loader" wineboot -i &&
            "$tikmer_wine_loader" reg import "Z:$prefix/.tikmer-settings.reg"; } >"$log" 2>&1 </dev/null 9>&-; then
            tail -n 20 "$log" >&2
            fail "could not create the Wine prefix $prefix"
        fi
        # Windows comes with Tahoma, the window's font; Wine's own free Tahoma (fonts-wine) stands in for
        # it, as on Linux. Wine loads it only from the prefix's font folder.
        local font
        for font in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
            [ -f "$font" ] && ln -sf "$font" "$prefix/drive_c/windows/Fonts/"
        done
        touch "$ready_mark"
    fi
    exec 9>&-
}

server_pid() {
    local pid
    [ -f "$pid_file" ] || return 1
    pid=$(cat "$pid_file")
    # A process that has ended but not been reaped still answers kill -0.
    [ -r "/proc/$pid/stat" ] && [ "$(cut -d ' ' -f 3 "/proc/$pid/stat")" != Z ] &&
        tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q wineserver && echo "$pid"
}

# True once the server listens: Debian's Wine keeps its socket under TMPDIR in the folder that the
# prefix's file "wineserver" names, upstream Wine under /tmp/.wine-UID.
server_listening() {
    local name
    name=server-$(printf '%x-%x' $(stat -c '%d %i' "$prefix"))
    if [ -f "$prefix/wineserver" ] && [ -S "$TMPDIR/$(cat "$prefix/wineserver")/$name/socket" ]; then
        return 0
    fi
    [ -S "/tmp/.wine-$(id -u)/$name/socket" ]
}

start() {
    mkdir -p "$prefix"
    if server_pid >/dev/null; then
        return 0
    fi
    # The prefix is made first, under a wineserver of its own: made under the persistent one, it is left
    # with two service managers, and every program that needs a service (the desktop does) then waits
    # ten seconds for it in vain.
    prepare
    # A wineserver started by a program alone ends a few seconds after its last program.
    timeout 20 "$tikmer_wine_server" -w ||
        fail "a wineserver keeps running for $prefix; end it with: $script stop"
    "$tikmer_wine_server" -f -p </dev/null >>"$prefix/.tikmer-wineserver.log" 2>&1 &
    local pid=$!
    echo "$pid" >"$pid_file"
    local tries=0
    until server_listening; do
        kill -0 "$pid" 2>/dev/null || fail "the wineserver ended at once; see $prefix/.tikmer-wineserver.log"
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || fail "the wineserver did not start listening within 10 s"
        sleep 0.05
    done
    # Wine's own services start with the first program and stay while the server does. Started here,
    # they hold no test's output open.
    "$tikmer_wine_loader" wineboot </dev/null >/dev/null 2>&1 || true
}

stop() {
    [ -d "$prefix" ] || return 0
    local pid
    pid=$(server_pid) || pid=""
    # -k ends the wineserver of this prefix and every process attached to it, and nothing else.
    "$tikmer_wine_server" -k >/dev/null 2>&1 || true
    timeout 20 "$tikmer_wine_server" -w || true
    if [ -n "$pid" ] && server_pid >/dev/null; then
        kill "$pid" 2>/dev/null || true
    fi
    rm -f "$pid_file"
    # Debian's Wine leaves the folder of the server's socket behind.
    local socket_dir
    if [ -f "$prefix/wineserver" ]; then
        socket_dir=$TMPDIR/$(cat "$prefix/wineserver")
        case "$socket_dir" in
        "$TMPDIR"/wine-??????) [ -O "$socket_dir" ] && rm -rf "$socket_dir" ;;
        esac
    fi
}

case "${1:-}" in
prepare) prepare ;;
start) start ;;
stop) stop ;;
*)
    echo "usage: $script prepare|start|stop   (prefix: TIKMER_WINEPREFIX, now $prefix)" >&2
    exit 2
    ;;
esac
