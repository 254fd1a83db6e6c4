# The Win32 controls under Wine: each test shows its windows on the X display that the Windows tier
# starts. CallHandler comes from the application, which these tests do without.
set(win32_controls_tests ${CMAKE_CURRENT_LIST_DIR})
tikmer_test(ui_win32_timer_tests TIER ui
    SOURCES ${win32_controls_tests}/TimerDriverTest.cpp
    LIBS platform_ui_win32_controls)
tikmer_test(ui_win32_save_dialog_tests TIER ui
    SOURCES ${win32_controls_tests}/SaveDialogFilterTest.cpp ${win32_controls_tests}/SaveDialogTest.cpp
            ${win32_controls_tests}/DialogUser.cpp
    LIBS platform_ui_win32_controls)
tikmer_test(ui_win32_popup_menu_tests TIER ui
    SOURCES ${win32_controls_tests}/PopupMenuTest.cpp ${win32_controls_tests}/HandlerCalls.cpp
    LIBS platform_ui_win32_controls)
tikmer_test(ui_win32_report_list_tests TIER ui
    SOURCES ${win32_controls_tests}/ReportListTest.cpp
    LIBS platform_ui_win32_controls)
