# The file layer (plain C++: POSIX or Windows; savedfile.cpp: the rules of saving a file of the data folder
# that the history files and the journal share), the history files on top of it and the folders the program
# uses (plain C++ too).
if(WIN32)
    set(NUMLARK_FILEIO_PLATFORM ${CMAKE_CURRENT_LIST_DIR}/fileio_win.cpp)
else()
    set(NUMLARK_FILEIO_PLATFORM ${CMAKE_CURRENT_LIST_DIR}/fileio_posix.cpp)
endif()
add_library(storage_fileio STATIC ${CMAKE_CURRENT_LIST_DIR}/fileio.cpp ${NUMLARK_FILEIO_PLATFORM}
                           ${CMAKE_CURRENT_LIST_DIR}/savedfile.cpp)
target_include_directories(storage_fileio PUBLIC ${PROJECT_SOURCE_DIR})
set_target_properties(storage_fileio PROPERTIES AUTOMOC OFF AUTORCC OFF)
if(WIN32)
    # The access lists that a file written in place of another takes over.
    target_link_libraries(storage_fileio PUBLIC advapi32)
endif()

add_library(storage_files STATIC ${CMAKE_CURRENT_LIST_DIR}/datafiles.cpp)
target_include_directories(storage_files PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(storage_files PUBLIC history storage_fileio)

# The purchase journal Tickets.csv beside the history files, by the same file layer.
add_library(storage_tickets STATIC ${CMAKE_CURRENT_LIST_DIR}/ticketfile.cpp)
target_include_directories(storage_tickets PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(storage_tickets PUBLIC history storage_fileio)
set_target_properties(storage_tickets PROPERTIES AUTOMOC OFF AUTORCC OFF)

if(WIN32)
    add_library(storage_folders STATIC ${CMAKE_CURRENT_LIST_DIR}/appfolders.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/appfolders_win.cpp)
    target_link_libraries(storage_folders PUBLIC shell32 ole32)
else()
    add_library(storage_folders STATIC ${CMAKE_CURRENT_LIST_DIR}/appfolders.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/appfolders_posix.cpp)
endif()
target_include_directories(storage_folders PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(storage_folders PUBLIC history storage_fileio)
set_target_properties(storage_folders PROPERTIES AUTOMOC OFF AUTORCC OFF)
