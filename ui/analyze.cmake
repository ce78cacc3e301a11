# The analysis window: the window, its bar chart.
add_library(ui_analyze STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/analyzeform.h
    ${CMAKE_CURRENT_SOURCE_DIR}/analyzeform.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/analyzechart.h
    ${CMAKE_CURRENT_SOURCE_DIR}/analyzechart.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/analyzesettings.h
    ${CMAKE_CURRENT_SOURCE_DIR}/analyzepage.h
    ${CMAKE_CURRENT_SOURCE_DIR}/analyzepage.cpp
)
target_include_directories(ui_analyze PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_analyze PUBLIC Qt6::Widgets history analysis ui_platform storage_settings)
# One of the working windows of the window table (ui_windows links them all).
set_property(GLOBAL APPEND PROPERTY NUMLARK_WINDOW_LIBRARIES ui_analyze)
