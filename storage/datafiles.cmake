# History files (plain C++) and the folders the program keeps them in (Qt Core).
add_library(storage_files STATIC ${CMAKE_CURRENT_LIST_DIR}/datafiles.cpp)
target_include_directories(storage_files PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(storage_files PUBLIC history)

add_library(storage_folders STATIC ${CMAKE_CURRENT_LIST_DIR}/appfolders.cpp)
target_include_directories(storage_folders PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(storage_folders PUBLIC Qt6::Core)
