# The settings dialog. It collects the pages the windows contribute and never sees a window class.
add_library(ui_larkdlg STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/larkdlg.h
    ${CMAKE_CURRENT_SOURCE_DIR}/larkdlg.cpp
)
target_include_directories(ui_larkdlg PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_larkdlg PUBLIC Qt6::Widgets ui_platform)
