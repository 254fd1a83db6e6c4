#!/usr/bin/env bash
# Cross-builds the static Windows libraries that Tikmer links, libpng, libjpeg-turbo and libdeflate, from
# Debian 12's source packages into OUT_PREFIX (include/, lib/), with the MinGW-w64 toolchain of ARCH
# (x86_64, the default, or i686); zlib is MinGW's own (libz-mingw-w64-dev). Does nothing when OUT_PREFIX
# already holds this build.
#
#   bash scripts/windows-libraries.sh OUT_PREFIX [x86_64|i686]
#
# The sources are fetched with a private apt state and source list, so the system's apt configuration is
# neither read for sources nor changed. The versions are pinned, and the fetched files checked against
# the checksums, in windows-libraries.versions beside this script; both architectures build the same
# sources.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
script=$(basename "$0")

if [ $# -lt 1 ] || [ $# -gt 2 ] || [ -z "$1" ]; then
    echo "usage: $script OUT_PREFIX [x86_64|i686]" >&2
    exit 2
fi
arch=${2:-x86_64}

fail() {
    echo "$script: $*" >&2
    exit 1
}

case "$arch" in
x86_64 | i686) ;;
*) fail "unknown architecture '$arch'; give x86_64 or i686" ;;
esac

mirror=http://deb.debian.org/debian
suite=bookworm
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
versions_file=$root/scripts/windows-libraries.versions
[ -f "$versions_file" ] || fail "$versions_file is missing"
sources=()
checksums=""
line_number=0
while read -r kind first second rest || [ -n "$kind" ]; do
    line_number=$((line_number + 1))
    case "$kind" in
    "" | "#"*) continue ;;
    source)
        [[ "$first" =~ ^[a-z0-9.+-]+=[0-9a-zA-Z.:+~-]+$ ]] && [ -z "$second" ] ||
            fail "$versions_file:$line_number: expected 'source PACKAGE=VERSION'"
        sources+=("$first")
        ;;
    sha256)
        [[ "$first" =~ ^[0-9a-f]{64}$ ]] && [[ "$second" =~ ^[A-Za-z0-9.+~_-]+$ ]] && [ -z "$rest" ] ||
            fail "$versions_file:$line_number: expected 'sha256 SUM FILE' with a 64-digit lower-case sum"
        checksums+="$first  $second"$'\n'
        ;;
    *) fail "$versions_file:$line_number: unknown line '$kind'; expected source or sha256" ;;
    esac
done <"$versions_file"
[ ${#sources[@]} -gt 0 ] || fail "$versions_file pins no source package"
[ -n "$checksums" ] || fail "$versions_file gives no checksum"

toolchain=$root/cmake/toolchains/mingw-w64-$arch.cmake
toolchain_common=$root/cmake/toolchains/mingw-w64-common.cmake
cc=$arch-w64-mingw32-gcc-posix
ar=$arch-w64-mingw32-ar
for tool in "$cc" "$ar" apt-get dpkg-source cmake sha256sum; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/install-windows-deps.sh first"
done
[ -f "/usr/$arch-w64-mingw32/include/zlib.h" ] ||
    fail "MinGW's zlib is missing; run scripts/install-windows-deps.sh first"
[ -f "$keyring" ] || fail "$keyring is missing (package debian-archive-keyring)"

# libjpeg-turbo's SIMD code needs nasm. With and without it the library writes the same bytes; the
# Linux package has it, so it is used whenever it is there.
if command -v nasm >/dev/null; then
    simd=ON
else
    simd=OFF
    echo "$script: nasm is missing; libjpeg-turbo is built without SIMD" >&2
fi
generator="Unix Makefiles"
command -v ninja >/dev/null && generator=Ninja

# The stamp names everything the result depends on, this script included, so any change rebuilds.
expected_stamp=$(
    printf '%s\n' "${sources[@]}"
    printf '%s' "$checksums"
    echo "architecture $arch"
    echo "compiler $("$cc" --version | head -n 1)"
    echo "simd $simd"
    echo "recipe $(cat "$0" "$toolchain" "$toolchain_common" | sha256sum | cut -d ' ' -f 1)"
)

mkdir -p "$1"
prefix=$(cd "$1" && pwd)
stamp=$prefix/windows-libraries.stamp
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$expected_stamp" ]; then
    exit 0
fi
# The prefix is emptied before the new build goes in, so it must be one that this script made.
if [ ! -f "$stamp" ] && [ -n "$(ls -A "$prefix")" ]; then
    fail "$prefix is not empty and was not made by this script; give an empty or new folder"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tikmer-windows-libraries.XXXXXX")
trap 'rm -rf "$work"' EXIT
started=$SECONDS

# Runs a step with its output in a log, and shows the end of that log when the step fails.
step() {
    local name=$1
    shift
    if ! "$@" >>"$work/$name.log" 2>&1; then
        echo "$script: $name failed; the end of its log:" >&2
        tail -n 40 "$work/$name.log" >&2
        exit 1
    fi
}

echo "Fetching the sources of ${sources[*]}"
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$work/download"
echo "deb-src [signed-by=$keyring] $mirror $suite main" >"$apt_dir/sources.list"
# The system's hooks for apt-get update would refresh caches of the system's own lists.
cat >"$apt_dir/apt.conf" <<'EOF'
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
apt_options=(
    -c "$apt_dir/apt.conf"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::Cache=$apt_dir/cache"
)
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    # As root apt downloads as the user _apt, which must reach the folders it writes to.
    chmod 755 "$work"
    chown _apt "$work/download"
fi
step apt-update apt-get "${apt_options[@]}" --error-on=any update
if ! (cd "$work/download" && apt-get "${apt_options[@]}" source --download-only "${sources[@]}") \
    >>"$work/apt-source.log" 2>&1; then
    tail -n 20 "$work/apt-source.log" >&2
    fail "could not fetch the pinned source packages; if $suite main now serves other versions," \
        "update the pins and checksums in $versions_file"
fi

while read -r sum file; do
    [ -n "$file" ] || continue
    [ -f "$work/download/$file" ] || fail "$file was not downloaded"
    actual=$(sha256sum <"$work/download/$file" | cut -d ' ' -f 1)
    [ "$actual" = "$sum" ] || fail "checksum mismatch for $file: expected $sum, got $actual"
done <<<"$checksums"
# A file that apt fetched beside the pinned ones would be unpacked unchecked.
for file in "$work"/download/*; do
    grep -qF "  $(basename "$file")" <<<"$checksums" || fail "$(basename "$file") was fetched but has no checksum"
done

echo "Unpacking"
mkdir -p "$work/src"
for dsc in "$work"/download/*.dsc; do
    name=$(basename "$dsc")
    step unpack dpkg-source -x "$dsc" "$work/src/${name%%_*}"
done
src_png=$work/src/libpng1.6
src_jpeg=$work/src/libjpeg-turbo
src_deflate=$work/src/libdeflate

# Everything is installed into a staging copy of the prefix first, so a failed build leaves the prefix
# as it was.
stage=$work/stage
common_cmake=(
    -G "$generator"
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DTIKMER_WINDOWS_DEPS="$prefix"
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_INSTALL_LIBDIR=lib
)

echo "Building libjpeg-turbo"
step libjpeg-turbo cmake -S "$src_jpeg" -B "$work/build/jpeg" "${common_cmake[@]}" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
    -DWITH_SIMD=$simd -DREQUIRE_SIMD=$simd
step libjpeg-turbo cmake --build "$work/build/jpeg" -j2 --target jpeg-static
# Installed by hand: its install rules would first build the command-line programs, which we do not need.
mkdir -p "$stage/include" "$stage/lib"
cp "$work/build/jpeg/libjpeg.a" "$stage/lib/"
cp "$src_jpeg"/{jpeglib.h,jmorecfg.h,jerror.h} "$work/build/jpeg/jconfig.h" "$stage/include/"

echo "Building libpng"
step libpng cmake -S "$src_png" -B "$work/build/png" "${common_cmake[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_EXECUTABLES=ON
step libpng cmake --build "$work/build/png" -j2
step libpng env DESTDIR="$work/png-install" cmake --install "$work/build/png"
cp -a "$work/png-install/$prefix"/{include,lib} "$stage/"

echo "Building libdeflate"
# libdeflate 1.14 has no CMake build; these are the sources and flags of its Makefile for x86.
compile_libdeflate() (
    mkdir -p "$work/build/deflate"
    cd "$src_deflate"
    printf '%s\n' lib/*.c lib/x86/*.c | xargs -P 2 -I {} sh -c 'exec "$0" -O2 -fomit-frame-pointer -std=c99 \
        -I. -fvisibility=hidden -D_ANSI_SOURCE -c "$1" -o "$2/$(echo "$1" | tr / _).o"' "$cc" {} "$work/build/deflate"
)
step libdeflate compile_libdeflate
step libdeflate "$ar" crs "$stage/lib/libdeflate.a" "$work"/build/deflate/*.o
cp "$src_deflate/libdeflate.h" "$stage/include/"

# The new build replaces the old one; the stamp, written last, marks it complete.
echo "building" >"$stamp"
find "$prefix" -mindepth 1 -maxdepth 1 ! -name "$(basename "$stamp")" -exec rm -rf {} +
cp -a "$stage"/. "$prefix"/
echo "$expected_stamp" >"$stamp"
echo "Windows libraries ($arch) ready in $prefix ($((SECONDS - started)) s)"
