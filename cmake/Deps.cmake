# Third-party code: zlib from the mingw package, Lua 5.1 and libjpeg-turbo
# unpacked from Debian's source tarballs (fetched by scripts/setup), googletest
# from /usr/src. Nothing of it is kept in the repository.
set(QV_DOWNLOADS ${CMAKE_SOURCE_DIR}/build/downloads CACHE PATH "upstream source tarballs")
set(QV_THIRD ${CMAKE_BINARY_DIR}/third_party)
file(MAKE_DIRECTORY ${QV_THIRD})

include(${CMAKE_CURRENT_LIST_DIR}/SourceDeps.cmake)

# zlib
add_library(qv_zlib INTERFACE)
target_link_libraries(qv_zlib INTERFACE /usr/${QV_TRIPLE}/lib/libz.a)
target_include_directories(qv_zlib INTERFACE /usr/${QV_TRIPLE}/include)

# Lua 5.1 (the core and standard libraries, no interpreter)
qv_unpack("lua5.1_*.orig.tar.gz" _dir)
set(QV_LUA_DIR ${_dir}/lua-5.1.5/src)
# Scripts are written for Lua 5.0: keep the 5.0 forms that luaconf.h offers.
# On as shipped: the `arg` table of varargs functions, math.mod, string.gfind,
# luaL_openlib. Turned on here: getn/setn with the field "n" and nested
# [[...]]. The global loadlib stays off. The headers the client includes are
# the same file, so library and client agree.
set(_conf ${QV_LUA_DIR}/luaconf.h)
file(READ ${_conf} _old)
string(REPLACE "#undef LUA_COMPAT_GETN" "#define LUA_COMPAT_GETN" _new "${_old}")
string(REGEX REPLACE "#define LUA_COMPAT_LSTR[ \t]+1" "#define LUA_COMPAT_LSTR\t\t2" _new "${_new}")
foreach(_line "#define LUA_COMPAT_VARARG\n" "#define LUA_COMPAT_GETN\n" "#define LUA_COMPAT_MOD\n"
        "#define LUA_COMPAT_LSTR\t\t2\n" "#define LUA_COMPAT_GFIND\n" "#define LUA_COMPAT_OPENLIB\n")
    string(FIND "${_new}" "${_line}" _at)
    if(_at EQUAL -1)
        string(STRIP "${_line}" _line)
        message(FATAL_ERROR "${_conf}: cannot set \"${_line}\"")
    endif()
endforeach()
if(NOT _new STREQUAL _old)
    file(WRITE ${_conf} "${_new}")
endif()
set(_lua_src lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser lstate
    lstring ltable ltm lundump lvm lzio lauxlib lbaselib ldblib liolib lmathlib loslib
    ltablib lstrlib loadlib linit)
list(TRANSFORM _lua_src PREPEND ${QV_LUA_DIR}/)
list(TRANSFORM _lua_src APPEND .c)
add_library(qv_lua STATIC ${_lua_src})
target_include_directories(qv_lua SYSTEM PUBLIC ${QV_LUA_DIR})
target_compile_options(qv_lua PRIVATE -w)

# libjpeg-turbo, with the same toolchain.
qv_libjpeg_turbo(qv_jpeg -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})

# googletest, built with the cross compiler
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
