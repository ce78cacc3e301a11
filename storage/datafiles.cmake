# History files and the folders the program keeps them in (plain C++).
add_library(storage_files STATIC ${CMAKE_CURRENT_LIST_DIR}/datafiles.cpp)
target_include_directories(storage_files PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(storage_files PUBLIC history)

if(WIN32)
    add_library(storage_folders STATIC ${CMAKE_CURRENT_LIST_DIR}/appfolders.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/appfolders_win.cpp)
    target_link_libraries(storage_folders PUBLIC shell32 ole32)
else()
    add_library(storage_folders STATIC ${CMAKE_CURRENT_LIST_DIR}/appfolders.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/appfolders_posix.cpp)
endif()
target_include_directories(storage_folders PUBLIC ${PROJECT_SOURCE_DIR})
set_target_properties(storage_folders PROPERTIES AUTOMOC OFF AUTORCC OFF)
