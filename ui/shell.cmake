# The window table: every working window's row (how it is made, its tool picture and hint, its help
# topic, its settings page) and the tool-bar actions made from it. It knows every window class.
add_library(ui_windows STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/windowtable.h
    ${CMAKE_CURRENT_SOURCE_DIR}/windowtable.cpp
)
target_include_directories(ui_windows PUBLIC ${PROJECT_SOURCE_DIR})
get_property(numlark_window_libraries GLOBAL PROPERTY NUMLARK_WINDOW_LIBRARIES)
target_link_libraries(ui_windows PUBLIC Qt6::Widgets ui_platform ${numlark_window_libraries})

# The help's resource list (help.qrc in the build folder), made from the pages in resources/help: every
# page there is in the help under its own name, so a new page is a new topic with no list to keep
# (CONFIGURE_DEPENDS runs CMake again when a page comes or goes).
file(GLOB numlark_help_pages CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/resources/help
     ${PROJECT_SOURCE_DIR}/resources/help/*.html)
list(SORT numlark_help_pages)
set(numlark_help_files "")
foreach(page IN LISTS numlark_help_pages)
    string(APPEND numlark_help_files "    <file alias=\"${page}\">${PROJECT_SOURCE_DIR}/resources/help/${page}</file>\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/help.qrc
     CONTENT "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/help\">\n${numlark_help_files}</qresource>\n</RCC>\n"
     @ONLY)

# The main window, the help viewer and the program numlark. The main window creates the working windows
# and hands their settings values to the settings dialog.
add_library(ui_shell STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/mainform.h
    ${CMAKE_CURRENT_SOURCE_DIR}/mainform.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/mainsettings.h
    ${CMAKE_CURRENT_SOURCE_DIR}/mainpage.h
    ${CMAKE_CURRENT_SOURCE_DIR}/mainpage.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/helpviewer.h
    ${CMAKE_CURRENT_SOURCE_DIR}/helpviewer.cpp
    ${CMAKE_CURRENT_BINARY_DIR}/help.qrc
)
target_include_directories(ui_shell PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_shell PUBLIC Qt6::Widgets ui_platform ui_windows ui_larkdlg storage_files
                                      storage_settings history)

# On Windows a program with windows only: no console window beside it.
add_executable(numlark WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(numlark PRIVATE ui_shell storage_folders)
