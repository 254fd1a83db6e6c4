# What the MinGW-w64 toolchain files share. Each of them sets CMAKE_SYSTEM_PROCESSOR and
# TIKMER_MINGW_TRIPLET, then includes this file. Debian's compilers of the POSIX thread model have
# std::thread. Configure with
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-<arch>.cmake -DTIKMER_WINDOWS_DEPS=PREFIX ...
# where PREFIX is the folder that scripts/windows-libraries.sh filled for that architecture. CTest runs the
# programs under Wine.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${TIKMER_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIKMER_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TIKMER_MINGW_TRIPLET}-windres)

set(TIKMER_WINDOWS_DEPS "" CACHE PATH "Prefix holding the static Windows libraries (scripts/windows-libraries.sh)")
# try_compile projects read the toolchain file again and see only the variables listed here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TIKMER_WINDOWS_DEPS)

# Our libraries come first, then the MinGW system root; programs that run during the build are the host's.
set(CMAKE_FIND_ROOT_PATH ${TIKMER_WINDOWS_DEPS} /usr/${TIKMER_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry the C and C++ runtimes and winpthreads inside, so they need only the DLLs of Windows
# itself. The system root also holds zlib as a DLL; FindZLIB takes the static archive with this set.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)
set(ZLIB_USE_STATIC_LIBS ON)

cmake_path(ABSOLUTE_PATH CMAKE_CURRENT_LIST_DIR NORMALIZE OUTPUT_VARIABLE _tikmer_toolchain_dir)
cmake_path(APPEND _tikmer_toolchain_dir .. .. scripts wine-run.sh OUTPUT_VARIABLE _tikmer_wine_run)
cmake_path(NORMAL_PATH _tikmer_wine_run)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_tikmer_wine_run})
