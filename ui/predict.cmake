# The prediction window.
add_library(ui_predict STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/predictform.h
    ${CMAKE_CURRENT_SOURCE_DIR}/predictform.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/predictsettings.h
    ${CMAKE_CURRENT_SOURCE_DIR}/predictpage.h
    ${CMAKE_CURRENT_SOURCE_DIR}/predictpage.cpp
)
target_include_directories(ui_predict PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_predict PUBLIC Qt6::Widgets ui_platform ui_evaluate ui_tickets storage_settings analysis history)
# One of the working windows of the window table (ui_windows links them all).
set_property(GLOBAL APPEND PROPERTY NUMLARK_WINDOW_LIBRARIES ui_predict)
