# The settings dialog. It edits copies of the windows' settings values and never sees a window class.
add_library(ui_envdlg STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/mainsettings.h
    ${CMAKE_CURRENT_SOURCE_DIR}/inputsettings.h
    ${CMAKE_CURRENT_SOURCE_DIR}/analyzesettings.h
    ${CMAKE_CURRENT_SOURCE_DIR}/predictsettings.h
    ${CMAKE_CURRENT_SOURCE_DIR}/larkdlg.h
    ${CMAKE_CURRENT_SOURCE_DIR}/larkdlg.cpp
)
target_include_directories(ui_envdlg PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_envdlg PUBLIC Qt6::Widgets ui_platform storage_settings history)
