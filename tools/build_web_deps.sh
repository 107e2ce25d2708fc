#!/usr/bin/env bash
# Builds every library the browser version of the game links, for WebAssembly, from Debian's own
# source packages, into a cache inside the build folder:
#   tools/build_web_deps.sh [CACHE_DIR]        (default: build-web/web-deps)
# CACHE_DIR/prefix then holds include/ and lib/ (static .a files) for cmake/web/. Each library is
# built once: a stamp per library and version marks it done, so a second run only checks.
# Missing tools (Debian's emscripten, tcl for SQLite's amalgamation, dpkg-dev for apt-get source)
# are installed with apt, and deb-src lines for the same suites as the deb lines are added.
# Nothing is fetched but from the package registries: emscripten's own ports (-sUSE_*, -lSDL2)
# would download, so every library here is linked by its full path instead.
# GAME_JOBS (default: every core) sets the parallel compiles.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

cache=${1:-build-web/web-deps}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
prefix="$cache/prefix"
src_dir="$cache/src"
stamps="$cache/stamps"
jobs=${GAME_JOBS:-$(nproc)}
mkdir -p "$prefix/include" "$prefix/lib" "$src_dir" "$stamps"

say() { echo "build_web_deps: $*" >&2; }
# The page runs the game on one thread (the browser's main thread), so the libraries are built
# without shared memory; a change of flavour rebuilds them all.
cflags="-O2"
flavour=single
started=$SECONDS

# The source packages and the versions known to build for the browser (zlib: the release's own
# version, the one tried). The third word names the build: a changed one builds it again.
libraries=(
  "zlib zlib/bookworm 1.2.13-unistd"
  "libpng libpng1.6 1.6.39-unistd"
  "giflib giflib 5.2.1"
  "sqlite sqlite3 3.40.1"
  "fmt fmtlib 9.1.0"
  "spdlog spdlog 1.10.0"
  "box2d box2d 2.4.1"
  "sdl2 libsdl2 2.26.5"
  "freetype freetype 2.12.1-unistd"
  "sdl2_image libsdl2-image 2.6.3"
  "sdl2_ttf libsdl2-ttf 2.20.1"
  "sdl2_mixer libsdl2-mixer 2.6.2"
  "headers - 1"
  "googletest googletest 1.12.1"
)

all_done=1
for entry in "${libraries[@]}"; do
  read -r name _ version <<<"$entry"
  [[ -e "$stamps/$name-$version-$flavour" ]] || all_done=0
done
if [[ $all_done -eq 1 ]]; then
  exit 0
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    say "not root and no sudo: install emscripten tcl dpkg-dev as root, then run this again"
    exit 1
  fi
fi
apt_wait=(-o "DPkg::Lock::Timeout=${GAME_APT_LOCK_WAIT:-600}")

# The tools: emscripten (with its node), tcl for SQLite's amalgamation, dpkg-dev for unpacking.
tools=(emscripten tcl dpkg-dev nlohmann-json3-dev libtweeny-dev libcli11-dev)
missing=()
for package in "${tools[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
sources_file=/etc/apt/sources.list.d/game-web-src.sources
need_update=0
if [[ ! -e "$sources_file" ]]; then
  # deb-src lines for exactly the suites the deb lines name, so the sources match the packages.
  deb_src=$(mktemp)
  for list in /etc/apt/sources.list.d/*.sources; do
    [[ -e "$list" && "$list" != "$sources_file" ]] || continue
    awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb($|[ \n])/ && /deb\.debian\.org|debian/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$list" >>"$deb_src"
  done
  if [[ -e /etc/apt/sources.list ]]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$deb_src.list" || true
    if [[ -s "$deb_src.list" ]]; then
      "${as_root[@]}" cp "$deb_src.list" /etc/apt/sources.list.d/game-web-src.list
    fi
    rm -f "$deb_src.list"
  fi
  if [[ -s "$deb_src" ]]; then
    "${as_root[@]}" cp "$deb_src" "$sources_file"
  fi
  rm -f "$deb_src"
  say "added deb-src lines for the same suites ($sources_file)"
  need_update=1
fi
if [[ $need_update -eq 1 || ${#missing[@]} -gt 0 ]]; then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" update -qq
fi
if [[ ${#missing[@]} -gt 0 ]]; then
  say "installing ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten finds its JavaScript helpers (acorn...) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_FROZEN_CACHE=${EM_FROZEN_CACHE:-1}

# fetch <source-package> <dir-name>: unpacks the source package once into src/<dir-name>.
fetch() {
  local package=$1 dir=$2
  if [[ -d "$src_dir/$dir" ]]; then
    return
  fi
  local work="$src_dir/.unpack-$dir"
  rm -rf "$work"
  mkdir -p "$work"
  say "apt-get source $package"
  (cd "$work" && apt-get source -qq "$package" >/dev/null 2>&1) || {
    say "apt-get source $package failed; is the deb-src line for its suite there?"
    (cd "$work" && apt-get source "$package") || true
    exit 1
  }
  local tree
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$tree" "$src_dir/$dir"
  rm -rf "$work"
}

# cmake_lib <dir> [cmake options...]: configures with emcmake, builds and installs into prefix.
cmake_lib() {
  local dir=$1
  shift
  local build="$src_dir/$dir/_web"
  rm -rf "$build"
  emcmake cmake -S "$src_dir/$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" --log-level=WARNING "$@" >"$build.log" 2>&1 || {
    tail -40 "$build.log" >&2
    say "configuring $dir failed (log: $build.log)"
    exit 1
  }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 && cmake --install "$build" >>"$build.log" 2>&1 || {
    tail -40 "$build.log" >&2
    say "building $dir failed (log: $build.log)"
    exit 1
  }
}

# archive <name> <object files...>
archive() {
  local lib=$1
  shift
  rm -f "$prefix/lib/$lib"
  emar rcs "$prefix/lib/$lib" "$@"
}

build_zlib() {
  fetch zlib/bookworm zlib
  local dir="$src_dir/zlib" objects=()
  local out="$dir/_web"
  rm -rf "$out" && mkdir -p "$out"
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc $cflags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$dir/$file.c" -o "$out/$file.o"
    objects+=("$out/$file.o")
  done
  archive libz.a "${objects[@]}"
  cp "$dir/zlib.h" "$prefix/include/"
  # As zlib's configure does: the header says what the library was built with, so z_off_t (the
  # length type of adler32_combine and the gz* calls) is the same 64-bit off_t on both sides.
  sed -e 's|^#ifdef HAVE_UNISTD_H.*|#if 1 /* built with unistd.h */|' \
    -e 's|^#ifdef HAVE_STDARG_H.*|#if 1 /* built with stdarg.h */|' "$dir/zconf.h" >"$prefix/include/zconf.h"
}

build_libpng() {
  fetch libpng1.6 libpng
  cmake_lib libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_BUILD_ZLIB=ON -DZLIB_INCLUDE_DIRS="$prefix/include" -DZLIB_LIBRARIES="$prefix/lib/libz.a" \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_EXECUTABLES=ON
}

build_giflib() {
  fetch giflib giflib
  local dir="$src_dir/giflib" objects=()
  local out="$dir/_web"
  rm -rf "$out" && mkdir -p "$out"
  for file in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    emcc $cflags -c "$dir/$file.c" -o "$out/$file.o"
    objects+=("$out/$file.o")
  done
  archive libgif.a "${objects[@]}"
  cp "$dir/gif_lib.h" "$prefix/include/"
}

build_sqlite() {
  fetch sqlite3 sqlite
  local dir="$src_dir/sqlite" out="$src_dir/sqlite/_web"
  if [[ ! -e "$dir/_amalgamation/sqlite3.c" ]]; then
    # The amalgamation is generated on this machine (a native build step that needs tclsh).
    rm -rf "$dir/_amalgamation" && mkdir -p "$dir/_amalgamation"
    (cd "$dir/_amalgamation" && "$dir/configure" --disable-tcl >configure.log 2>&1 &&
      make -j "$jobs" sqlite3.c >make.log 2>&1) || {
      tail -20 "$dir/_amalgamation/make.log" >&2 || true
      say "generating SQLite's amalgamation failed"
      exit 1
    }
  fi
  rm -rf "$out" && mkdir -p "$out"
  # One thread, no loadable extensions: the browser has neither.
  emcc $cflags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$dir/_amalgamation/sqlite3.c" -o "$out/sqlite3.o"
  archive libsqlite3.a "$out/sqlite3.o"
  cp "$dir/_amalgamation/sqlite3.h" "$dir/_amalgamation/sqlite3ext.h" "$prefix/include/"
}

build_fmt() {
  fetch fmtlib fmt
  cmake_lib fmt -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
}

build_spdlog() {
  fetch spdlog spdlog
  cmake_lib spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
    -DSPDLOG_BUILD_BENCH=OFF -DSPDLOG_INSTALL=ON -Dfmt_DIR="$prefix/lib/cmake/fmt"
}

build_box2d() {
  fetch box2d box2d
  cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_sdl2() {
  fetch libsdl2 sdl2
  cmake_lib sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_THREADS=OFF
}

build_freetype() {
  fetch freetype freetype
  # Its gzip reader uses the zlib built above: without one, freetype compiles a copy of its own,
  # whose symbols clash with that zlib's at the game's link.
  cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

sdl_options=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")

build_sdl2_image() {
  fetch libsdl2-image sdl2_image
  # Pictures are read by stb (PNG and JPEG); the other formats are not in the game's data.
  cmake_lib sdl2_image "${sdl_options[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_TESTS=OFF
}

build_sdl2_ttf() {
  fetch libsdl2-ttf sdl2_ttf
  cmake_lib sdl2_ttf "${sdl_options[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -Dfreetype_DIR="$prefix/lib/cmake/freetype" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
}

build_sdl2_mixer() {
  fetch libsdl2-mixer sdl2_mixer
  # The game's sounds are WAV and Ogg; the decoders that need no other library stay in.
  cmake_lib sdl2_mixer "${sdl_options[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_CMD=OFF
}

# GoogleTest, for the game's own tests run under node against the browser build (one thread).
build_googletest() {
  fetch googletest googletest
  cmake_lib googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
}

# The header-only libraries, the same versions as the desktop build's Debian packages.
build_headers() {
  local package
  for package in nlohmann-json3-dev libtweeny-dev libcli11-dev; do
    dpkg -L "$package" | grep '^/usr/include/.' | while read -r path; do
      [[ -f "$path" ]] || continue
      mkdir -p "$prefix/include/$(dirname "${path#/usr/include/}")"
      cp "$path" "$prefix/include/${path#/usr/include/}"
    done
  done
}

for entry in "${libraries[@]}"; do
  read -r name _ version <<<"$entry"
  if [[ -e "$stamps/$name-$version-$flavour" ]]; then
    continue
  fi
  step_start=$SECONDS
  say "building $name $version"
  "build_$name"
  touch "$stamps/$name-$version-$flavour"
  say "$name $version built in $((SECONDS - step_start)) s"
done
say "the browser's libraries are in $prefix ($((SECONDS - started)) s)"
