# Third-party code built from Debian's source tarballs (fetched by scripts/setup
# into QV_DOWNLOADS), unpacked into QV_THIRD. Shared by the Windows build and
# the native build in tests/host; the caller sets both variables.
include(ExternalProject)

function(qv_unpack pattern out_var)
    file(GLOB _tar ${QV_DOWNLOADS}/${pattern})
    if(NOT _tar)
        message(FATAL_ERROR "missing ${pattern} in ${QV_DOWNLOADS}: run scripts/setup")
    endif()
    list(GET _tar 0 _tar)
    get_filename_component(_stamp ${_tar} NAME)
    if(NOT EXISTS ${QV_THIRD}/${_stamp}.done)
        file(MAKE_DIRECTORY ${QV_THIRD})
        execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf ${_tar} WORKING_DIRECTORY ${QV_THIRD}
                        RESULT_VARIABLE _rc)
        if(_rc)
            message(FATAL_ERROR "cannot unpack ${_tar}")
        endif()
        file(WRITE ${QV_THIRD}/${_stamp}.done "")
    endif()
    set(${out_var} ${QV_THIRD} PARENT_SCOPE)
endfunction()

# libjpeg-turbo (static, no SIMD so nasm is not needed), built at build time
# and installed into QV_THIRD/jpeg; the INTERFACE target `name` carries its
# headers and library. Further arguments go to its configure step (compiler,
# toolchain, flags).
function(qv_libjpeg_turbo name)
    qv_unpack("libjpeg-turbo_*.orig.tar.gz" _dir)
    file(GLOB _src LIST_DIRECTORIES true ${_dir}/libjpeg-turbo-*)
    list(GET _src 0 _src)
    set(_prefix ${QV_THIRD}/jpeg)
    file(MAKE_DIRECTORY ${_prefix}/include)
    # The caller's compile cache, and under make the caller's job slots: the
    # rest of the build waits for this library's headers.
    set(_args ${ARGN})
    if(CMAKE_C_COMPILER_LAUNCHER)
        list(APPEND _args -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER})
    endif()
    if(CMAKE_GENERATOR MATCHES "Make")
        set(_build $(MAKE) jpeg-static)
    else()
        set(_build ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static)
    endif()
    ExternalProject_Add(${name}_build
        SOURCE_DIR ${_src}
        BINARY_DIR ${QV_THIRD}/jpeg-build
        INSTALL_DIR ${_prefix}
        CMAKE_ARGS ${_args} -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
                   -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
                   -DWITH_JAVA=OFF -DREQUIRE_SIMD=OFF
        BUILD_COMMAND ${_build}
        INSTALL_COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/libjpeg.a <INSTALL_DIR>/lib/libjpeg.a
                COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/jconfig.h <SOURCE_DIR>/jpeglib.h
                        <SOURCE_DIR>/jmorecfg.h <SOURCE_DIR>/jerror.h <INSTALL_DIR>/include
        BUILD_BYPRODUCTS ${_prefix}/lib/libjpeg.a
        UPDATE_COMMAND "" LOG_CONFIGURE ON LOG_BUILD ON)
    add_library(${name} INTERFACE)
    add_dependencies(${name} ${name}_build)
    target_include_directories(${name} SYSTEM INTERFACE ${_prefix}/include)
    target_link_libraries(${name} INTERFACE ${_prefix}/lib/libjpeg.a)
endfunction()

# Lua 5.1 (the core and standard libraries, no interpreter) as the static
# library `name`, its headers public. Scripts are written for Lua 5.0: keep the
# 5.0 forms that luaconf.h offers. On as shipped: the `arg` table of varargs
# functions, math.mod, string.gfind, luaL_openlib. Turned on here: getn/setn
# with the field "n" and nested [[...]]. The global loadlib stays off. The
# headers the client includes are the same file, so library and client agree.
function(qv_lua name)
    qv_unpack("lua5.1_*.orig.tar.gz" _dir)
    set(_lua ${_dir}/lua-5.1.5/src)
    set(_conf ${_lua}/luaconf.h)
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
    set(_src lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser lstate
        lstring ltable ltm lundump lvm lzio lauxlib lbaselib ldblib liolib lmathlib loslib
        ltablib lstrlib loadlib linit)
    list(TRANSFORM _src PREPEND ${_lua}/)
    list(TRANSFORM _src APPEND .c)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} SYSTEM PUBLIC ${_lua})
endfunction()
