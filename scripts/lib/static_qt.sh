# shellcheck shell=bash
# A static Qt for another platform, built once from Debian's qt6-base source
# into the cache, and the steps around it: the script's modes, the Qt's
# version, its folder keyed by what it is built with, the lock under which
# one run builds it while another waits, the progress lines, and the
# program's configure step with that Qt. scripts/windows, its one user,
# keeps only its own: packages, configure options, source changes,
# toolchain, and what it does with the build.

. "${BASH_SOURCE[0]%/*}/cache.sh"
. "${BASH_SOURCE[0]%/*}/debian_root.sh"

# static_qt_mode OWN_FLAG [ARGUMENT]: prints the mode a script was started
# in: "" (everything), --qt-only (only the Qt in the cache), --qt-cached
# (status 0 if it is there, 1 if not) or the script's OWN_FLAG (the program
# without the tests). Anything else: a usage line, status 2.
#   mode=$(static_qt_mode --exe-only "$@")
static_qt_mode() {
    local own=$1
    shift
    if [ $# -le 1 ]; then
        case "${1:-}" in
            "" | --qt-only | --qt-cached | "$own") echo "${1:-}"; return 0 ;;
        esac
    fi
    echo "usage: ${0##*/} [--qt-only | --qt-cached | $own]" >&2
    return 2
}

# static_qt_version SUITE: the version of qt6-base in that Debian release,
# whose source a static Qt is built from.
static_qt_version() {
    case $1 in
        bookworm) echo 6.4.2 ;;
        trixie) echo 6.8.2 ;;
        *) echo "no static Qt from Debian $1" >&2; return 1 ;;
    esac
}

# static_qt_prefix NAME SUITE: the prefix the static Qt for NAME (mingw-w64)
# from that release's source is configured for; it is installed into
# the cache.
static_qt_prefix() {
    echo "/opt/velquist-qt-$(static_qt_version "$2")-$1"
}

# static_qt_folder NAME SUITE TOOLCHAIN SOURCE_CHANGE OPTION...: prints the
# static Qt's folder in the cache, keyed by its version and prefix, the
# configure options, the body of the function SOURCE_CHANGE and the text
# TOOLCHAIN (what identifies the compiler: its version, its CMake toolchain
# file).
static_qt_folder() {
    local name=$1 suite=$2 toolchain=$3 change=$4 version key
    shift 4
    version=$(static_qt_version "$suite")
    key=$( (echo "$version $(static_qt_prefix "$name" "$suite")"; printf '%s\n' "$@"
            declare -f "$change" | tail -n +2; echo "$toolchain") | sha256sum | cut -c1-12)
    echo "$(velquist_cache)/qt-$version-$name-static-$key"
}

# static_qt_build FOLDER NAME SUITE WHAT SOURCE_CHANGE CMAKE_ARGUMENT...:
# makes sure that qt6-base from that release's source, changed by the
# function SOURCE_CHANGE (called with the source folder) and configured with
# the arguments given for the prefix of NAME, is built and installed in
# FOLDER. One run builds it; a second one started meanwhile waits for it,
# then finds it there. WHAT names it in the messages ("for Windows").
static_qt_build() {
    local qt=$1 name=$2 suite=$3 what=$4 change=$5 status=0
    shift 5
    exec 9>"$qt.lock"
    if ! flock -n 9; then
        echo "Another run is building or checking this Qt; waiting for it"
        flock 9
    fi
    if [ ! -f "$qt/.complete" ]; then
        rm -rf "$qt"
        local start=$SECONDS
        static_qt_compile "$qt" "$suite" "$what" "$change" -DQT_HOST_PATH=/usr \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DCMAKE_INSTALL_PREFIX="$(static_qt_prefix "$name" "$suite")" "$@" || status=$?
        [ "$status" -ne 0 ] || echo "Static Qt built in $((SECONDS - start)) s"
    fi
    exec 9>&-
    return "$status"
}

# static_qt_compile FOLDER SUITE WHAT SOURCE_CHANGE CMAKE_ARGUMENT...: the
# build itself, in a scratch folder in the cache, its log kept there if it
# fails. The compiler writes the sources' paths relative to a fixed name, so
# that the scratch folder ends up in nothing built with it.
static_qt_compile() {
    local qt=$1 suite=$2 what=$3 change=$4
    shift 4
    local work log source ticker status=0
    work=$(mktemp -d "$(velquist_cache)/qt-build.XXXXXX")
    log=$work/qt.log
    echo "Building static Qt $(static_qt_version "$suite") $what into $qt (once per machine, some minutes)"
    if ! static_qt_source "$work" "$suite" >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        rm -rf "$work"
        return 1
    fi
    source=$(find "$work" -maxdepth 1 -type d -name "qt6-base-*" | head -n 1)
    if [ -z "$source" ] || ! "$change" "$source" >>"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "the Qt source could not be prepared; its log: $log" >&2
        return 1
    fi
    static_qt_progress "$log" &
    ticker=$!
    {
        CFLAGS="${CFLAGS:-} -ffile-prefix-map=$work=/qt-build" \
            CXXFLAGS="${CXXFLAGS:-} -ffile-prefix-map=$work=/qt-build" \
            cmake -S "$source" -B "$work/build" -G Ninja -Wno-dev "$@" &&
            cmake --build "$work/build" --parallel "$(nproc)" &&
            cmake --install "$work/build" --prefix "$qt"
    } >>"$log" 2>&1 || status=$?
    kill "$ticker" 2>/dev/null || true
    wait "$ticker" 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log" >&2
        echo "the Qt build failed; its log: $log" >&2
        return 1
    fi
    rm -rf "$work"
    touch "$qt/.complete"
}

# static_qt_source FOLDER SUITE: that Debian release's qt6-base source
# package, fetched into the folder through an apt configuration of its own
# (a deb-src entry for the archive this machine uses), so that the machine's
# apt sources stay as they are.
static_qt_source() {
    local apt=$1/apt
    mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
    echo "deb-src $(debian_mirror) $2 main" >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
    apt-get "${options[@]}" update &&
        (cd "$1" && apt-get "${options[@]}" source --only-source qt6-base)
}

# static_qt_progress LOG: while the Qt build runs, a line every 30 seconds
# with how far it is, from ninja's [done/total] in its log.
static_qt_progress() {
    local done_total
    while sleep 30; do
        done_total=$(tail -c 4000 "$1" 2>/dev/null | grep -o '\[[0-9]*/[0-9]*\]' | tail -n 1 | tr -d '[]' || true)
        if [ -n "$done_total" ]; then
            echo "  Qt: step ${done_total%/*} of ${done_total#*/} ($((100 * ${done_total%/*} / ${done_total#*/})) %); log: $1"
        else
            echo "  Qt: configuring; log: $1"
        fi
    done
}

# static_qt_configure QT BUILD TESTS CMAKE_ARGUMENT...: configures the
# program in the build folder BUILD with the qt-cmake of the static Qt in QT
# (a plain toolchain file would not find it from inside the find root), as a
# release build with warnings as errors, with the tests and benchmarks if
# TESTS is ON. A configuration made there with another Qt is forgotten
# first: CMake keeps the first Qt it found, whatever toolchain file it is
# given later.
static_qt_configure() {
    local qt=$1 build=$2 tests=$3
    shift 3
    if [ -f "$build/CMakeCache.txt" ] && ! grep -qF "Qt6_DIR:PATH=$qt/" "$build/CMakeCache.txt"; then
        echo "$build was configured with another Qt; configuring it afresh"
        rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    fi
    "$qt/bin/qt-cmake" -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DVELQUIST_WERROR=ON \
        -DVELQUIST_BUILD_TESTS="$tests" "$@" >/dev/null
}
