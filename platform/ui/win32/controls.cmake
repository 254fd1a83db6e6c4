# The Win32 controls of the window layer: the timer, the save dialog, the pop-up menu and the list
# control. Win32ListView.cpp and ListViewNative.cpp join the list once the view they adapt to is
# built for Windows.
add_library(platform_ui_win32_controls STATIC
    ${CMAKE_CURRENT_LIST_DIR}/HelperWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PopupMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PopupMenuHandle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveDialogFilter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimerDriver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimerResolution.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Win32TimerDriver.cpp
)
target_link_libraries(platform_ui_win32_controls
    PRIVATE tikmer_warnings
    PUBLIC tikmer_include_root platform_core platform_ui_win32 comctl32 comdlg32 user32 gdi32 winmm)
# The menu's items, the dialog's and the timer's classes are the layer's own: the two libraries need
# each other, which CMake resolves by naming them twice on the link line.
target_link_libraries(platform_ui_win32_controls PUBLIC platform_ui)
