# The evaluation window: the window, its line chart and the table's model. It runs the evaluation on a
# worker thread through Qt Concurrent.
find_package(Qt6 REQUIRED COMPONENTS Concurrent)
add_library(ui_evaluate STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/evaluateform.h
    ${CMAKE_CURRENT_SOURCE_DIR}/evaluateform.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/evaluatechart.h
    ${CMAKE_CURRENT_SOURCE_DIR}/evaluatechart.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/evaluatemodel.h
    ${CMAKE_CURRENT_SOURCE_DIR}/evaluatemodel.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/evaluatesettings.h
    ${CMAKE_CURRENT_SOURCE_DIR}/evaluatepage.h
    ${CMAKE_CURRENT_SOURCE_DIR}/evaluatepage.cpp
)
target_include_directories(ui_evaluate PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_evaluate PUBLIC Qt6::Widgets Qt6::Concurrent analysis history ui_platform
                                         storage_settings storage_fileio)
# One of the working windows of the window table (ui_windows links them all).
set_property(GLOBAL APPEND PROPERTY NUMLARK_WINDOW_LIBRARIES ui_evaluate)
