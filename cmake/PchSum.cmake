# Run as "cmake -DPCH=<file.pch> -DDIR=<folder> -P PchSum.cmake" once the
# precompiled header is made (DIR: the folder it was compiled in): writes <file.pch>.sum, the hash of the contents of every header it
# was made from (its depfile, <file.pch>.d, lists them). ccache, with the
# sloppiness pch_external_checksum, hashes that in place of the file itself,
# which names the folder it was built in.
file(STRINGS ${PCH}.d _lines)
set(_all "")
foreach(_line ${_lines})
    string(REGEX REPLACE "^[^ ]*: *" "" _line "${_line}")
    string(REGEX MATCHALL "[^ \\\\]+" _paths "${_line}")
    foreach(_path ${_paths})
        get_filename_component(_path "${_path}" ABSOLUTE BASE_DIR "${DIR}")
        if(NOT EXISTS "${_path}")
            message(FATAL_ERROR "${PCH}.d names ${_path}, which is not there")
        endif()
        file(SHA256 "${_path}" _hash)
        string(APPEND _all "${_hash}\n")
    endforeach()
endforeach()
if(_all STREQUAL "")
    message(FATAL_ERROR "${PCH}.d names no header")
endif()
string(SHA256 _sum "${_all}")
file(WRITE ${PCH}.sum "${_sum}\n")
