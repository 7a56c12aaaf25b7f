# Third-party code: zlib from the mingw package, Lua 5.1 and libjpeg-turbo
# unpacked from Debian's source tarballs (fetched by scripts/setup), googletest
# from /usr/src. Nothing of it is kept in the repository.
set(QV_DOWNLOADS ${CMAKE_SOURCE_DIR}/build/downloads CACHE PATH "upstream source tarballs")
set(QV_THIRD ${CMAKE_BINARY_DIR}/third_party)
file(MAKE_DIRECTORY ${QV_THIRD})

function(qv_unpack pattern out_var)
    file(GLOB _tar ${QV_DOWNLOADS}/${pattern})
    if(NOT _tar)
        message(FATAL_ERROR "missing ${pattern} in ${QV_DOWNLOADS}: run scripts/setup")
    endif()
    list(GET _tar 0 _tar)
    get_filename_component(_stamp ${_tar} NAME)
    if(NOT EXISTS ${QV_THIRD}/${_stamp}.done)
        execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf ${_tar} WORKING_DIRECTORY ${QV_THIRD}
                        RESULT_VARIABLE _rc)
        if(_rc)
            message(FATAL_ERROR "cannot unpack ${_tar}")
        endif()
        file(WRITE ${QV_THIRD}/${_stamp}.done "")
    endif()
    set(${out_var} ${QV_THIRD} PARENT_SCOPE)
endfunction()

# zlib
add_library(qv_zlib INTERFACE)
target_link_libraries(qv_zlib INTERFACE /usr/${QV_TRIPLE}/lib/libz.a)
target_include_directories(qv_zlib INTERFACE /usr/${QV_TRIPLE}/include)

# Lua 5.1 (the core and standard libraries, no interpreter)
qv_unpack("lua5.1_*.orig.tar.gz" _dir)
set(QV_LUA_DIR ${_dir}/lua-5.1.5/src)
set(_lua_src lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser lstate
    lstring ltable ltm lundump lvm lzio lauxlib lbaselib ldblib liolib lmathlib loslib
    ltablib lstrlib loadlib linit)
list(TRANSFORM _lua_src PREPEND ${QV_LUA_DIR}/)
list(TRANSFORM _lua_src APPEND .c)
add_library(qv_lua STATIC ${_lua_src})
target_include_directories(qv_lua SYSTEM PUBLIC ${QV_LUA_DIR})
target_compile_options(qv_lua PRIVATE -w)

# libjpeg-turbo (static, no SIMD so nasm is not needed), built at build time
# with the same toolchain and installed into the build tree.
include(ExternalProject)
qv_unpack("libjpeg-turbo_*.orig.tar.gz" _dir)
file(GLOB _jpeg_src LIST_DIRECTORIES true ${_dir}/libjpeg-turbo-*)
list(GET _jpeg_src 0 _jpeg_src)
set(QV_JPEG_PREFIX ${QV_THIRD}/jpeg)
file(MAKE_DIRECTORY ${QV_JPEG_PREFIX}/include)
ExternalProject_Add(qv_jpeg_build
    SOURCE_DIR ${_jpeg_src}
    BINARY_DIR ${QV_THIRD}/jpeg-build
    INSTALL_DIR ${QV_JPEG_PREFIX}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
               -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
               -DWITH_JAVA=OFF -DREQUIRE_SIMD=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
    INSTALL_COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/libjpeg.a <INSTALL_DIR>/lib/libjpeg.a
            COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/jconfig.h <SOURCE_DIR>/jpeglib.h
                    <SOURCE_DIR>/jmorecfg.h <SOURCE_DIR>/jerror.h <INSTALL_DIR>/include
    BUILD_BYPRODUCTS ${QV_JPEG_PREFIX}/lib/libjpeg.a
    UPDATE_COMMAND "" LOG_CONFIGURE ON LOG_BUILD ON)
add_library(qv_jpeg INTERFACE)
add_dependencies(qv_jpeg qv_jpeg_build)
target_include_directories(qv_jpeg SYSTEM INTERFACE ${QV_JPEG_PREFIX}/include)
target_link_libraries(qv_jpeg INTERFACE ${QV_JPEG_PREFIX}/lib/libjpeg.a)

# googletest, built with the cross compiler
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
