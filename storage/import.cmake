# Import of foreign history files and export of one game (plain C++, no Qt). Code page 932 conversion
# uses the C library's iconv.
add_library(storage_import STATIC
    ${CMAKE_CURRENT_LIST_DIR}/importexport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sjis.cpp
)
target_include_directories(storage_import PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(storage_import PUBLIC history storage_fileio)
set_target_properties(storage_import PROPERTIES AUTOMOC OFF AUTORCC OFF)
