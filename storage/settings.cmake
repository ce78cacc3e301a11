# The settings store over QSettings (Qt Core only).
add_library(storage_settings STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/settings_store.h
    ${CMAKE_CURRENT_SOURCE_DIR}/settings_store.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/settings_table.h
)
target_include_directories(storage_settings PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(storage_settings PUBLIC Qt6::Core history)
