# Debian's libgtest-dev is built for Linux only. The Windows build compiles GoogleTest and GoogleMock
# with the cross compiler from the sources that the googletest package installs, so nothing of them
# is kept in the repository. GoogleTest then uses Windows' own threads and locks.
set(TIKMER_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources for the Windows build")
if(NOT EXISTS ${TIKMER_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's sources are missing in ${TIKMER_GOOGLETEST_SOURCE}; "
                        "run scripts/install-windows-deps.sh")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${TIKMER_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
foreach(library gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${library})
        add_library(GTest::${library} ALIAS ${library})
    endif()
endforeach()
