# Ticks of the Win32 timer at the system's and at a raised timer resolution; run it under Wine.
add_executable(timer_ticks ${CMAKE_CURRENT_LIST_DIR}/TimerTicks.cpp)
target_link_libraries(timer_ticks PRIVATE tikmer_warnings platform_ui_win32_controls)
