# Cross-compiles for 32-bit Windows (x86), which runs on 32-bit and 64-bit Windows alike; see
# mingw-w64-common.cmake.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TIKMER_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
