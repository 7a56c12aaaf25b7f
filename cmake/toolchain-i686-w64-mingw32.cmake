# The shipped 32-bit build; SSE float math so both targets compute alike.
set(QV_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
set(QV_SSE_FLAGS "-msse2 -mfpmath=sse")
