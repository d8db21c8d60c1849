# Shared by the scripts: where things are, how to build, how to get a Wine prefix ready.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${VANTORA_BUILD_DIR:-$top/build}
export WINEDEBUG=${WINEDEBUG:--all}
# Never let a new prefix offer to fetch add-ons: there is no network for them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

# Builds of several checkouts of the tree share their compiled objects through ccache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# Makes the build folder once; the arguments are CMake settings for it.
configure_build_dir() {
    if [ ! -f "$build_dir/build.ninja" ]; then
        local launcher=()
        command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        cmake -S "$top" -B "$build_dir" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" "${launcher[@]}" "$@"
    fi
}

configure_and_build() {
    configure_build_dir "$@"
    cmake --build "$build_dir"
}

# Wine as Debian packages it does not look where fonts-wine puts Wine's own fonts (Tahoma, MS Sans
# Serif, Marlett, ...): without a copy in the prefix's font folder every face falls back to a host
# font, dialogs grow and Marlett's glyphs become letters.
wine_fonts_dir=/usr/share/wine/fonts
install_wine_fonts() {
    if [ ! -f "$wine_fonts_dir/tahoma.ttf" ]; then
        echo "Wine's fonts are missing from $wine_fonts_dir: run scripts/setup (it installs fonts-wine)" >&2
        return 1
    fi
    local dest="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$dest"
    cp -u "$wine_fonts_dir"/* "$dest"/
}

# The first start of a prefix takes a while; do it once and reuse the prefix.
prepare_wine_prefix() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "preparing Wine prefix $WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        install_wine_fonts
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w || true
    fi
    install_wine_fonts
}

# The prefixes of the tests, screenshots and benchmarks live in a build folder and see no host
# font. A prefix once started with the host's fonts keeps them in its registry's font cache, so
# one made before this rule is made anew.
no_host_fonts_conf=$top/scripts/no-host-fonts.conf
prepare_isolated_wine_prefix() {
    export FONTCONFIG_FILE=$no_host_fonts_conf
    if [ -d "$WINEPREFIX" ] && [ ! -f "$WINEPREFIX/.vantora-no-host-fonts" ]; then
        case $WINEPREFIX in
            "$top"/* | "$build_dir"/*) ;;
            *) echo "not making $WINEPREFIX anew: it is not one of the build's own prefixes" >&2
               return 1 ;;
        esac
        echo "making the Wine prefix $WINEPREFIX anew, without host fonts"
        wineserver -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
    fi
    prepare_wine_prefix
    touch "$WINEPREFIX/.vantora-no-host-fonts"
    prepare_unmanaged_windows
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

# The DPI suite runs again at these DPIs, each in a prefix of its own: a copy of the test prefix
# with its LogPixels changed (Wine 8 takes the system DPI from HKCU\Control Panel\Desktop).
test_prefix_dpis=(120 144 192)
prepare_dpi_prefixes() {
    local base=$WINEPREFIX dpi prefix
    wineserver -w || true
    for dpi in "${test_prefix_dpis[@]}"; do
        prefix=$build_dir/wineprefix-dpi$dpi
        [ -f "$prefix/.vantora-dpi-$dpi" ] && continue
        echo "making the Wine prefix $prefix at $dpi DPI"
        rm -rf "$prefix"
        cp -a "$base" "$prefix"
        WINEPREFIX=$prefix wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
            /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        WINEPREFIX=$prefix wineserver -w || true
        touch "$prefix/.vantora-dpi-$dpi"
    done
}
