# Shared by the scripts: where things are, how to build, how to get a Wine prefix ready.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${VANTORA_BUILD_DIR:-$top/build}
export WINEDEBUG=${WINEDEBUG:--all}
# Never let a new prefix offer to fetch add-ons: there is no network for them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

configure_and_build() {
    if [ ! -f "$build_dir/build.ninja" ]; then
        cmake -S "$top" -B "$build_dir" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" "$@"
    fi
    cmake --build "$build_dir"
}

# The first start of a prefix takes a while; do it once and reuse the prefix.
prepare_wine_prefix() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "preparing Wine prefix $WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w || true
    fi
}

# A virtual display has no window manager: Wine then waits two seconds for one at every window
# it hides. Windows that Wine places itself are shown and hidden at once.
prepare_unmanaged_windows() {
    if [ ! -f "$WINEPREFIX/.vantora-unmanaged" ]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        wineserver -w || true
        touch "$WINEPREFIX/.vantora-unmanaged"
    fi
}
