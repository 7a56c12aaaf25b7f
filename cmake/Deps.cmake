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
qv_lua(qv_lua)
target_compile_options(qv_lua PRIVATE -w)

# libjpeg-turbo, with the same toolchain.
qv_libjpeg_turbo(qv_jpeg -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})

# googletest, built with the cross compiler
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
