# Warnings, text encoding and float model of the project's own targets.
separate_arguments(QV_SSE_FLAGS_LIST UNIX_COMMAND "${QV_SSE_FLAGS}")
add_compile_options(${QV_SSE_FLAGS_LIST})
add_link_options(-static -static-libgcc -static-libstdc++)

function(qv_project_flags target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wshadow -Wformat=2 -Wno-missing-field-initializers
        # Sources are UTF-8; narrow literals reach the binary in code page 949.
        $<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8 -fexec-charset=CP949>)
    target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601
        DIRECTINPUT_VERSION=0x0700)
endfunction()
