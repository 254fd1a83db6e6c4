# Cross-compiles for 32-bit Windows (x86), which runs on 32-bit and 64-bit Windows alike; see
# mingw-w64-common.cmake.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TIKMER_MINGW_TRIPLET i686-w64-mingw32)
# Floating point in SSE2 registers, as on x64: the x87 unit would keep intermediates in extended
# precision and round differently, and the outputs must match the other builds'. Windows calls back
# into the program on stacks aligned to 4 bytes only, which SSE2 spills need at 16.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
