# Sourced by the Windows scripts: the architecture of the Windows build (TIKMER_WINDOWS_ARCH, x86_64 or
# i686) and the folders and Wine that go with it. Each architecture has a build folder and a library
# cache of its own (a cache of a recipe before the architectures had their own, windows-libraries, is
# left to the builds that still use it); the 32-bit build is tested under 32-bit Wine, in a 32-bit prefix.
tikmer_windows_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tikmer_windows_arch=${TIKMER_WINDOWS_ARCH:-x86_64}
tikmer_windows_cache=${XDG_CACHE_HOME:-$HOME/.cache}/tikmer
case "$tikmer_windows_arch" in
x86_64)
    tikmer_windows_build_dir=${TIKMER_WINDOWS_BUILD_DIR:-$tikmer_windows_root/build-windows}
    tikmer_windows_deps=${TIKMER_WINDOWS_DEPS:-$tikmer_windows_cache/windows-libraries-x86_64}
    export TIKMER_WINEARCH=${TIKMER_WINEARCH:-win64}
    ;;
i686)
    tikmer_windows_build_dir=${TIKMER_WINDOWS_BUILD_DIR:-$tikmer_windows_root/build-windows-i686}
    tikmer_windows_deps=${TIKMER_WINDOWS_DEPS:-$tikmer_windows_cache/windows-libraries-i686}
    export TIKMER_WINEARCH=${TIKMER_WINEARCH:-win32}
    ;;
*)
    echo "TIKMER_WINDOWS_ARCH is '$tikmer_windows_arch'; give x86_64 or i686" >&2
    exit 2
    ;;
esac
