# The layers of cmake/layers.txt as static libraries, one per row's library,
# and a link probe for each: an executable that takes the library whole and
# links only the rows below it and the external libraries, so a reference to a
# symbol of a higher row (or of a sibling library of the same row) is an
# undefined reference that fails the build and names the symbol. Used by the
# Windows build and by the native one (tests/host/).
#
# The libraries of cmake/layers-pending.txt get no probe: they link as one
# group on top of the probed ones, until their upward references are gone.

if(CMAKE_VERSION VERSION_LESS 3.24)
    message(FATAL_ERROR "the layer libraries and their probes need CMake 3.24 or newer")
endif()
set(QV_LAYER_TABLE ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
set(QV_LAYER_PENDING_LIST ${CMAKE_CURRENT_LIST_DIR}/layers-pending.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QV_LAYER_TABLE} ${QV_LAYER_PENDING_LIST})

# The order of a row: machinery rows are numbers, the game rows G1, G2, ...
# come above all of them.
function(qv_layer_rank row out)
    if(row MATCHES "^G([0-9]+)$")
        math(EXPR _rank "1000 + ${CMAKE_MATCH_1}")
    elseif(row MATCHES "^[0-9]+$")
        set(_rank ${row})
    else()
        message(FATAL_ERROR "cmake/layers.txt: \"${row}\" is not a row")
    endif()
    set(${out} ${_rank} PARENT_SCOPE)
endfunction()

# Sets QV_LAYERS (the libraries, lowest row first), QV_LAYER_ROW_<lib>,
# QV_LAYER_RANK_<lib>, QV_LAYER_FOLDERS_<lib> and QV_LAYERS_PENDING.
macro(qv_read_layers)
    file(STRINGS ${QV_LAYER_TABLE} _layer_lines REGEX "^[0-9a-zA-Z]")
    set(QV_LAYERS)
    foreach(_line ${_layer_lines})
        string(REGEX REPLACE "[ \t]+" ";" _fields "${_line}")
        list(POP_FRONT _fields _row _lib)
        list(APPEND QV_LAYERS ${_lib})
        set(QV_LAYER_ROW_${_lib} ${_row})
        qv_layer_rank(${_row} QV_LAYER_RANK_${_lib})
        set(QV_LAYER_FOLDERS_${_lib} ${_fields})
    endforeach()
    file(STRINGS ${QV_LAYER_PENDING_LIST} QV_LAYERS_PENDING REGEX "^[^#]")
    list(TRANSFORM QV_LAYERS_PENDING STRIP)
    list(FILTER QV_LAYERS_PENDING EXCLUDE REGEX "^$")
    foreach(_lib ${QV_LAYERS_PENDING})
        if(NOT _lib IN_LIST QV_LAYERS)
            message(FATAL_ERROR "cmake/layers-pending.txt: ${_lib} is no library of cmake/layers.txt")
        endif()
    endforeach()
endmacro()

# Sets out to the library whose folder is the longest leading folder of path
# (relative to the top), or "" when no row holds it.
function(qv_layer_of path out)
    set(_best "")
    set(_len 0)
    foreach(_lib ${QV_LAYERS})
        foreach(_folder ${QV_LAYER_FOLDERS_${_lib}})
            string(LENGTH "${_folder}/" _n)
            string(SUBSTRING "${path}" 0 ${_n} _head)
            if(_head STREQUAL "${_folder}/" AND _n GREATER _len)
                set(_best ${_lib})
                set(_len ${_n})
            endif()
        endforeach()
    endforeach()
    set(${out} "${_best}" PARENT_SCOPE)
endfunction()

# Makes the layer libraries from QV_LAYER_SOURCES_<lib> (a layer without
# sources is left out), each linking the probed layers below it; calls
# flags(<lib>) on each; makes the INTERFACE library `all` that links them all,
# and one probe per layer that is not pending (built with the rest, under
# probes/ of the build folder).
function(qv_add_layers all flags)
    set(_probe_main ${CMAKE_BINARY_DIR}/layer-probe/main.cpp)
    file(CONFIGURE OUTPUT ${_probe_main} CONTENT "int main() { return 0; }\n")
    add_library(qv_layer_probe_main OBJECT ${_probe_main})
    set(_probed)
    set(_pending)
    set(_lowest_pending "")
    foreach(_lib ${QV_LAYERS})
        if(NOT QV_LAYER_SOURCES_${_lib})
            continue()
        endif()
        set(_rank ${QV_LAYER_RANK_${_lib}})
        add_library(${_lib} STATIC ${QV_LAYER_SOURCES_${_lib}})
        cmake_language(CALL ${flags} ${_lib})
        # The probed layers of lower rows: siblings and pending layers never.
        foreach(_below ${_probed})
            if(QV_LAYER_RANK_${_below} LESS _rank)
                target_link_libraries(${_lib} PUBLIC ${_below})
            endif()
        endforeach()
        if(_lib IN_LIST QV_LAYERS_PENDING)
            list(APPEND _pending ${_lib})
            if(NOT _lowest_pending)
                set(_lowest_pending ${_lib})
            endif()
            continue()
        endif()
        # A probe links the rows below whole or not at all: a pending row
        # below would let its upward references through.
        if(_lowest_pending AND QV_LAYER_RANK_${_lowest_pending} LESS _rank)
            message(FATAL_ERROR "cmake/layers-pending.txt: ${_lib} (row ${QV_LAYER_ROW_${_lib}}) "
                "cannot be probed while ${_lowest_pending} (row ${QV_LAYER_ROW_${_lowest_pending}}) "
                "below it is pending")
        endif()
        list(APPEND _probed ${_lib})
        add_executable(probe_${_lib} $<TARGET_OBJECTS:qv_layer_probe_main>)
        target_link_libraries(probe_${_lib} PRIVATE $<LINK_LIBRARY:WHOLE_ARCHIVE,${_lib}>)
        target_link_options(probe_${_lib} PRIVATE -s)
        set_target_properties(probe_${_lib} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/probes)
    endforeach()
    add_library(${all} INTERFACE)
    if(_pending)
        list(JOIN _pending "," _group)
        target_link_libraries(${all} INTERFACE "$<LINK_GROUP:RESCAN,${_group}>")
    endif()
    list(REVERSE _probed)
    target_link_libraries(${all} INTERFACE ${_probed})
    set(QV_LAYER_LIBS ${_probed} ${_pending} PARENT_SCOPE)
endfunction()
