# The main window, the help viewer and the program numlark. Working windows built in this tree are
# linked when their targets exist; a window that is not built has its button disabled. The settings
# dialog (ui_envdlg) edits the windows that are linked.
if(TARGET ui_platform AND TARGET storage_files AND TARGET storage_folders AND TARGET ui_envdlg)
    add_library(ui_shell STATIC
        ${CMAKE_CURRENT_SOURCE_DIR}/mainform.h
        ${CMAKE_CURRENT_SOURCE_DIR}/mainform.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/helpviewer.h
        ${CMAKE_CURRENT_SOURCE_DIR}/helpviewer.cpp
        ${PROJECT_SOURCE_DIR}/resources/help.qrc
    )
    target_include_directories(ui_shell PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(ui_shell PUBLIC Qt6::Widgets ui_platform ui_envdlg storage_files storage_settings
                                          history)
    if(TARGET ui_input)
        target_link_libraries(ui_shell PUBLIC ui_input)
        target_compile_definitions(ui_shell PUBLIC NUMLARK_HAVE_INPUTFORM)
    endif()
    if(TARGET ui_analyze)
        target_link_libraries(ui_shell PUBLIC ui_analyze)
        target_compile_definitions(ui_shell PUBLIC NUMLARK_HAVE_ANALYZEFORM)
    endif()
    if(TARGET ui_predict)
        target_link_libraries(ui_shell PUBLIC ui_predict)
        target_compile_definitions(ui_shell PUBLIC NUMLARK_HAVE_PREDICTFORM)
    endif()

    # On Windows a program with windows only: no console window beside it.
    add_executable(numlark WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    target_link_libraries(numlark PRIVATE ui_shell storage_folders)
endif()
