# Run by CTest (see GtestSuites.cmake): lists the suites of QV_EXE and writes
# one add_test per suite to QV_OUT.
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
foreach(_line IN LISTS _lines)
    # Suite lines start in the first column and end with "." (a typed suite
    # adds "  # TypeParam = ..."); case lines are indented.
    if(NOT _line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        continue()
    endif()
    set(_suite ${CMAKE_MATCH_1})
    string(REPLACE "/" "_" _name ${_suite})
    string(APPEND _script
        "add_test([==[${QV_PREFIX}${_name}]==] ${QV_EMULATOR} [==[${QV_EXE}]==] [==[--gtest_filter=${_suite}.*]==])\n"
        "set_tests_properties([==[${QV_PREFIX}${_name}]==] PROPERTIES WORKING_DIRECTORY [==[${QV_WORKDIR}]==]"
        " TIMEOUT ${QV_TIMEOUT})\n")
endforeach()
file(WRITE ${QV_OUT} "${_script}")
