#!/usr/bin/env bash
# Cross-builds the static Windows libraries that Tikmer links, libpng, libjpeg-turbo and libdeflate, from
# Debian 12's source packages into OUT_PREFIX (include/, lib/), with the MinGW-w64 toolchain; zlib is
# MinGW's own (libz-mingw-w64-dev). Does nothing when OUT_PREFIX already holds this build.
#
#   bash scripts/windows-libraries.sh OUT_PREFIX
#
# The sources are fetched with a private apt state and source list, so the system's apt configuration is
# neither read for sources nor changed. The versions are pinned and the fetched files checked against
# the checksums below. The main suite serves a single version of each package: when a point release
# replaces one, update its pin and checksums here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
script=$(basename "$0")

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $script OUT_PREFIX" >&2
    exit 2
fi

fail() {
    echo "$script: $*" >&2
    exit 1
}

mirror=http://deb.debian.org/debian
suite=bookworm
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
sources=(libpng1.6=1.6.39-2+deb12u5 libjpeg-turbo=1:2.1.5-2 libdeflate=1.14-1)
checksums="
7b86211030a34deb6b0a2cd7e1d9db0fe92443fd30cab537fb89b1e7f7c9f188  libpng1.6_1.6.39-2+deb12u5.dsc
a00e9d2f2f664186e4202db9299397f851aea71b36a35e74910b8820e380d441  libpng1.6_1.6.39.orig.tar.gz
ab14906eda9fddf14cbb1e589b9ba7439c22e233dc3c5e3cf9356c9625565a82  libpng1.6_1.6.39-2+deb12u5.debian.tar.xz
d718ead0dfbcbc8523665c02a7f7152e31039ded641d022868722623bb3b486d  libjpeg-turbo_2.1.5-2.dsc
254f3642b04e309fee775123133c6464181addc150499561020312ec61c1bf7c  libjpeg-turbo_2.1.5.orig.tar.gz
cdb2433c2f7101345c1ffa14efb943787c675b86354691a32490845fe4bc9237  libjpeg-turbo_2.1.5-2.debian.tar.xz
1f82791c5ac5623ed110e09cc991471deebfe4c419414392d1242e122c6f4c19  libdeflate_1.14-1.dsc
89e7df898c37c3427b0f39aadcf733731321a278771d20fc553f92da8d4808ac  libdeflate_1.14.orig.tar.gz
4794c379cc4e77eaeb283620bd80a7ce57b858af508f80ba6d5efbc4bcb10434  libdeflate_1.14-1.debian.tar.xz
"

toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
cc=x86_64-w64-mingw32-gcc-posix
ar=x86_64-w64-mingw32-ar
for tool in "$cc" "$ar" apt-get dpkg-source cmake sha256sum; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/install-windows-deps.sh first"
done
[ -f /usr/x86_64-w64-mingw32/include/zlib.h ] ||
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
    echo "compiler $("$cc" --version | head -n 1)"
    echo "simd $simd"
    echo "recipe $(sha256sum <"$0" | cut -d ' ' -f 1) $(sha256sum <"$toolchain" | cut -d ' ' -f 1)"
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
        "update the pins and checksums in $script"
fi

while read -r sum file; do
    [ -n "$file" ] || continue
    [ -f "$work/download/$file" ] || fail "$file was not downloaded"
    actual=$(sha256sum <"$work/download/$file" | cut -d ' ' -f 1)
    [ "$actual" = "$sum" ] || fail "checksum mismatch for $file: expected $sum, got $actual"
done <<<"$checksums"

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
echo "Windows libraries ready in $prefix ($((SECONDS - started)) s)"
