# One CTest test per gtest suite of a test program ("<prefix><Suite>", run
# with --gtest_filter=<Suite>.*): under Wine a process start costs more than
# most cases, so the cases of a suite share one process. The test main gives
# each case a fresh folder and settings key of its own; a failure names the
# case in the suite's output. The suites are listed when CTest starts, by
# running the program with --gtest_list_tests once after each build.
set(QV_GTEST_SUITE_LISTER ${CMAKE_CURRENT_LIST_DIR}/GtestSuiteList.cmake)

function(qv_add_gtest_suites target prefix workdir timeout)
    set(_base ${CMAKE_CURRENT_BINARY_DIR}/${target})
    get_property(_emulator TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR)
    string(CONCAT _content
        "if(EXISTS \"$<TARGET_FILE:${target}>\")\n"
        "  if(NOT EXISTS \"${_base}_suites.cmake\" OR\n"
        "     NOT \"${_base}_suites.cmake\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\" OR\n"
        "     NOT \"${_base}_suites.cmake\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR\n"
        "     NOT \"${_base}_suites.cmake\" IS_NEWER_THAN \"${QV_GTEST_SUITE_LISTER}\")\n"
        "    set(QV_EXE [==[$<TARGET_FILE:${target}>]==])\n"
        "    set(QV_EMULATOR [==[${_emulator}]==])\n"
        "    set(QV_PREFIX [==[${prefix}]==])\n"
        "    set(QV_WORKDIR [==[${workdir}]==])\n"
        "    set(QV_TIMEOUT [==[${timeout}]==])\n"
        "    set(QV_OUT [==[${_base}_suites.cmake]==])\n"
        "    include([==[${QV_GTEST_SUITE_LISTER}]==])\n"
        "  endif()\n"
        "  include(\"${_base}_suites.cmake\")\n"
        "else()\n"
        "  add_test(${prefix}NOT_BUILT ${target}_NOT_BUILT)\n"
        "endif()\n")
    file(GENERATE OUTPUT ${_base}_include.cmake CONTENT "${_content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_base}_include.cmake)
endfunction()
