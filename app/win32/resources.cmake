# The Windows program's resources (app/win32/tikmer.rc): the icon as resource 1, the version from the
# project's and the manifest. Include this file from the folder that defines the program, then call
#   tikmer_add_windows_resources(TARGET)
# which also makes the program a GUI program, so that starting it opens no console.
enable_language(RC)

set(TIKMER_WINDOWS_RESOURCES ${CMAKE_CURRENT_LIST_DIR})
cmake_path(ABSOLUTE_PATH TIKMER_WINDOWS_RESOURCES NORMALIZE)
cmake_path(GET TIKMER_WINDOWS_RESOURCES PARENT_PATH _tikmer_app_dir)
cmake_path(GET _tikmer_app_dir PARENT_PATH _tikmer_root)
set(TIKMER_WINDOWS_ICON_DIR ${_tikmer_root}/assets/icon)

function(tikmer_add_windows_resources target)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/win32-resources)
    set(TIKMER_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
    # The manifest names the processor the program is built for: Windows refuses one that does not match.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(TIKMER_MANIFEST_ARCHITECTURE x86)
    else()
        set(TIKMER_MANIFEST_ARCHITECTURE amd64)
    endif()
    configure_file(${TIKMER_WINDOWS_RESOURCES}/TikmerVersion.h.in ${generated}/TikmerVersion.h @ONLY)
    configure_file(${TIKMER_WINDOWS_RESOURCES}/tikmer.manifest.in ${generated}/tikmer.manifest @ONLY)
    set(script ${TIKMER_WINDOWS_RESOURCES}/tikmer.rc)
    target_sources(${target} PRIVATE ${script})
    target_include_directories(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:RC>:${generated};${TIKMER_WINDOWS_ICON_DIR}>)
    # windres reads the files that the script names itself, which the build's dependency scan misses.
    set_property(SOURCE ${script} APPEND PROPERTY OBJECT_DEPENDS
        ${generated}/TikmerVersion.h ${generated}/tikmer.manifest ${TIKMER_WINDOWS_ICON_DIR}/tikmer.ico)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
