# The main window, the help viewer and the program numlark. The main window creates the working windows
# and hands their settings values to the settings dialog.
add_library(ui_shell STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/mainform.h
    ${CMAKE_CURRENT_SOURCE_DIR}/mainform.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/helpviewer.h
    ${CMAKE_CURRENT_SOURCE_DIR}/helpviewer.cpp
    ${PROJECT_SOURCE_DIR}/resources/help.qrc
)
target_include_directories(ui_shell PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_shell PUBLIC Qt6::Widgets ui_platform ui_envdlg ui_input ui_analyze ui_predict
                                      storage_files storage_settings history)

# On Windows a program with windows only: no console window beside it.
add_executable(numlark WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(numlark PRIVATE ui_shell storage_folders)
