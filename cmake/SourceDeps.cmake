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
    ExternalProject_Add(${name}_build
        SOURCE_DIR ${_src}
        BINARY_DIR ${QV_THIRD}/jpeg-build
        INSTALL_DIR ${_prefix}
        CMAKE_ARGS ${ARGN} -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
                   -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
                   -DWITH_JAVA=OFF -DREQUIRE_SIMD=OFF
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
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
