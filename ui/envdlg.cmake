# The settings dialog. It edits the settings fields of the working windows built in this tree: each
# window's page is compiled in when that window's target exists.
if(TARGET ui_platform)
    add_library(ui_envdlg STATIC
        ${CMAKE_CURRENT_SOURCE_DIR}/mainsettings.h
        ${CMAKE_CURRENT_SOURCE_DIR}/larkdlg.h
        ${CMAKE_CURRENT_SOURCE_DIR}/larkdlg.cpp
    )
    target_include_directories(ui_envdlg PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(ui_envdlg PUBLIC Qt6::Widgets ui_platform history)
    if(TARGET ui_input)
        target_link_libraries(ui_envdlg PUBLIC ui_input)
        target_compile_definitions(ui_envdlg PUBLIC NUMLARK_HAVE_INPUTFORM)
    endif()
    if(TARGET ui_analyze)
        target_link_libraries(ui_envdlg PUBLIC ui_analyze)
        target_compile_definitions(ui_envdlg PUBLIC NUMLARK_HAVE_ANALYZEFORM)
    endif()
    if(TARGET ui_predict)
        target_link_libraries(ui_envdlg PUBLIC ui_predict)
        target_compile_definitions(ui_envdlg PUBLIC NUMLARK_HAVE_PREDICTFORM)
    endif()
endif()
