# The purchase journal window: the window and the model of its table.
add_library(ui_tickets STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/ticketsform.h
    ${CMAKE_CURRENT_SOURCE_DIR}/ticketsform.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ticketmodel.h
    ${CMAKE_CURRENT_SOURCE_DIR}/ticketmodel.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ticketssettings.h
    ${CMAKE_CURRENT_SOURCE_DIR}/ticketspage.h
    ${CMAKE_CURRENT_SOURCE_DIR}/ticketspage.cpp
)
target_include_directories(ui_tickets PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_tickets PUBLIC Qt6::Widgets ui_platform storage_settings storage_tickets analysis history)
# One of the working windows of the window table (ui_windows links them all).
set_property(GLOBAL APPEND PROPERTY NUMLARK_WINDOW_LIBRARIES ui_tickets)
