# Run by CTest (see GtestSuites.cmake): lists the suites of QV_EXE and writes
# one add_test per suite to QV_OUT. The cases of an instantiation named
# "Shards/..." are one heavy test cut in parts to run side by side: each is a
# test of its own. A test's cost is its number of cases (a shard's: more than
# any suite's), so that CTest starts the long ones first.
execute_process(COMMAND ${QV_EMULATOR} ${QV_EXE} --gtest_list_tests
    WORKING_DIRECTORY ${QV_WORKDIR} TIMEOUT 300
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "listing the tests of ${QV_EXE} failed (${_rc}):\n${_out}\n${_err}")
endif()
string(REPLACE "\r" "" _out "${_out}")
string(REPLACE ";" "\\;" _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
set(_script "")
set(_suites "")
foreach(_line IN LISTS _lines)
    # Suite lines start in the first column and end with "." (a typed suite
    # adds "  # TypeParam = ..."); case lines are indented (a value-
    # parameterised one adds "  # GetParam() = ...").
    if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(_suite ${CMAKE_MATCH_1})
        string(MAKE_C_IDENTIFIER "${_suite}" _id)
        list(APPEND _suites ${_suite})
        set(_cases_${_id} "")
    elseif(_line MATCHES "^  ([^ ]+)" AND DEFINED _suite)
        list(APPEND _cases_${_id} ${CMAKE_MATCH_1})
    endif()
endforeach()
function(_qv_add name filter cost)
    string(APPEND _script
        "add_test([==[${QV_PREFIX}${name}]==] ${QV_EMULATOR} [==[${QV_EXE}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${QV_PREFIX}${name}]==] PROPERTIES WORKING_DIRECTORY [==[${QV_WORKDIR}]==]"
        " TIMEOUT ${QV_TIMEOUT} COST ${cost})\n")
    set(_script "${_script}" PARENT_SCOPE)
endfunction()
foreach(_suite IN LISTS _suites)
    string(MAKE_C_IDENTIFIER "${_suite}" _id)
    list(LENGTH _cases_${_id} _count)
    if(_suite MATCHES "^Shards/")
        foreach(_case IN LISTS _cases_${_id})
            _qv_add("${_suite}.${_case}" "${_suite}.${_case}" 100000)
        endforeach()
    else()
        string(REPLACE "/" "_" _name ${_suite})
        _qv_add("${_name}" "${_suite}.*" ${_count})
    endif()
endforeach()
file(WRITE ${QV_OUT} "${_script}")
