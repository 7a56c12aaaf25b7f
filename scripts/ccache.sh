# Sourced by the build scripts: sets launcher to the CMake options that put
# ccache in front of the compilers, when it is on PATH and no launcher was
# chosen. Paths under the tree are hashed relative to it and the working
# folder not at all, so a clone at another path reuses the objects a session
# built (the cache is the user's: ~/.cache/ccache, or CCACHE_DIR). A native
# precompiled header is hashed by the .sum file beside it (tests/host/).
launcher=()
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-time_macros,include_file_mtime,include_file_ctime,pch_defines}
    export CCACHE_PCH_EXTSUM=${CCACHE_PCH_EXTSUM:-true}
fi
