# The file layer (plain C++: POSIX or Windows), the history files on top of it (plain C++) and the folders
# the program uses (Qt Core).
if(WIN32)
    set(NUMLARK_FILEIO_PLATFORM ${CMAKE_CURRENT_LIST_DIR}/fileio_win.cpp)
else()
    set(NUMLARK_FILEIO_PLATFORM ${CMAKE_CURRENT_LIST_DIR}/fileio_posix.cpp)
endif()
add_library(storage_fileio STATIC ${CMAKE_CURRENT_LIST_DIR}/fileio.cpp ${NUMLARK_FILEIO_PLATFORM})
target_include_directories(storage_fileio PUBLIC ${PROJECT_SOURCE_DIR})
set_target_properties(storage_fileio PROPERTIES AUTOMOC OFF AUTORCC OFF)

add_library(storage_files STATIC ${CMAKE_CURRENT_LIST_DIR}/datafiles.cpp)
target_include_directories(storage_files PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(storage_files PUBLIC history storage_fileio)

add_library(storage_folders STATIC ${CMAKE_CURRENT_LIST_DIR}/appfolders.cpp)
target_include_directories(storage_folders PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(storage_folders PUBLIC Qt6::Core history storage_fileio)
