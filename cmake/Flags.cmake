# Warnings, text encoding and float model of the project's own targets.
separate_arguments(QV_SSE_FLAGS_LIST UNIX_COMMAND "${QV_SSE_FLAGS}")
add_compile_options(${QV_SSE_FLAGS_LIST})
add_link_options(-static -static-libgcc -static-libstdc++)
# Line tables and function names only: enough for crash reports and
# addr2line, at a fraction of the disk full debug information takes.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)

function(qv_project_flags target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wshadow -Wformat=2 -Wno-missing-field-initializers
        # Sources are UTF-8; narrow literals reach the binary in code page 949.
        $<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8 -fexec-charset=CP949>)
    target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601
        DIRECTINPUT_VERSION=0x0700)
    # Programs keep their debug information beside them (name.exe.debug, found
    # by the debug link): Wine reads every section of an image at start-up, so
    # a test program with its symbols inside took seconds to start.
    get_target_property(_type ${target} TYPE)
    if(QV_TRIPLE AND _type STREQUAL "EXECUTABLE")
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${QV_TRIPLE}-objcopy --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
            COMMAND ${QV_TRIPLE}-objcopy --strip-debug --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug
                    $<TARGET_FILE:${target}>
            WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
            VERBATIM)
    endif()
endfunction()
