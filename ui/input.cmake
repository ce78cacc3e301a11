# The data-entry window: the list views' model and the window itself.
add_library(ui_input STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/numlistmodel.h
    ${CMAKE_CURRENT_SOURCE_DIR}/numlistmodel.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/inputform.h
    ${CMAKE_CURRENT_SOURCE_DIR}/inputform.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/inputsettings.h
    ${CMAKE_CURRENT_SOURCE_DIR}/inputpage.h
    ${CMAKE_CURRENT_SOURCE_DIR}/inputpage.cpp
)
target_include_directories(ui_input PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_input PUBLIC Qt6::Widgets history ui_platform storage_settings storage_import)
# One of the working windows of the window table (ui_windows links them all).
set_property(GLOBAL APPEND PROPERTY NUMLARK_WINDOW_LIBRARIES ui_input)
