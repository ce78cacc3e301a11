# The platform layer every window uses: message boxes, modifier keys, window placement, the hourglass,
# the number key filter, the up-down control, the program's artwork and its Windows icon file; plus the
# moc of the shared window headers.
add_library(ui_platform STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/platform.h
    ${CMAKE_CURRENT_SOURCE_DIR}/platform.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/workingform.h
    ${CMAKE_CURRENT_SOURCE_DIR}/workingform.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/mainlink.h
    ${CMAKE_CURRENT_SOURCE_DIR}/windows.h
    ${CMAKE_CURRENT_SOURCE_DIR}/helpers.h
    ${CMAKE_CURRENT_SOURCE_DIR}/helpers.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/settingsrows.h
    ${CMAKE_CURRENT_SOURCE_DIR}/settingspage.h
    ${CMAKE_CURRENT_SOURCE_DIR}/settingspage.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/rangegroup.h
    ${CMAKE_CURRENT_SOURCE_DIR}/rangegroup.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/filedialog.h
    ${CMAKE_CURRENT_SOURCE_DIR}/filedialog.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/flowrow.h
    ${CMAKE_CURRENT_SOURCE_DIR}/flowrow.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/screenfit.h
    ${CMAKE_CURRENT_SOURCE_DIR}/screenfit.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/updown.h
    ${CMAKE_CURRENT_SOURCE_DIR}/updown.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/text.h
    ${PROJECT_SOURCE_DIR}/resources/artwork.h
    ${PROJECT_SOURCE_DIR}/resources/artwork.cpp
    ${PROJECT_SOURCE_DIR}/resources/iconfile.h
    ${PROJECT_SOURCE_DIR}/resources/iconfile.cpp
)
target_include_directories(ui_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ui_platform PUBLIC Qt6::Widgets history storage_settings)
