# The platform layer's backend: one configure choice, PLATFORM_BACKEND, for all four of its layers (core,
# sys, graphics and ui). Its folder names follow one rule:
# - a folder named after a system holds code over that system's own interfaces and is built when the
#   build is for that system: posix (any POSIX system), linux (Linux alone), win32 (Windows);
# - a folder named after a toolkit holds code over that toolkit and is built when PLATFORM_BACKEND
#   names it: qt.
# The Win32 API is both Windows' system interface and its toolkit: PLATFORM_BACKEND=win32 builds the
# win32 folder of every layer and needs Windows; PLATFORM_BACKEND=qt builds the qt folders on any
# system, beside that system's own folders (a Qt build for Windows is possible in principle).
#
# Sets platform_system: posix or win32, the folder of each layer's system code.
if(WIN32)
    set(platform_default_backend win32)
    set(platform_system win32)
else()
    set(platform_default_backend qt)
    set(platform_system posix)
endif()
set(PLATFORM_BACKEND ${platform_default_backend} CACHE STRING "The platform layer's backend: qt or win32")
set_property(CACHE PLATFORM_BACKEND PROPERTY STRINGS qt win32)
if(NOT PLATFORM_BACKEND MATCHES "^(qt|win32)$")
    message(FATAL_ERROR "PLATFORM_BACKEND is '${PLATFORM_BACKEND}'; the backends are qt and win32")
endif()
if(PLATFORM_BACKEND STREQUAL "win32" AND NOT WIN32)
    message(FATAL_ERROR "PLATFORM_BACKEND=win32 builds for Windows only; use qt here")
endif()
