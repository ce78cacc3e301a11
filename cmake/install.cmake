# What `cmake --install` puts where: the two programs in bin/, and on Linux the desktop entry, the
# AppStream metainfo, the hicolor icons and the man pages under share/. Every destination is relative
# to the install prefix, so one build installs under /usr/local, ~/.local or (through CPack) /usr.
include(GNUInstallDirs)

# On Windows the programs sit at the top of the program folder, with the Qt DLLs beside them
# (cmake/windows.cmake).
set(numlark_program_destination ${CMAKE_INSTALL_BINDIR})
if(WIN32)
    set(numlark_program_destination .)
endif()
foreach(program numlark numlark-cli)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${numlark_program_destination})
    endif()
endforeach()

# The helper that paints the program's window icon into the files an installation needs (the icons of
# the desktop entry, the Windows icon file). It runs on the build machine; a cross-build brings its own
# from a build for the build machine (cmake/windows.cmake).
if(TARGET ui_platform AND NOT CMAKE_CROSSCOMPILING)
    add_executable(numlark_render_icons ${PROJECT_SOURCE_DIR}/resources/render_icons.cpp)
    target_link_libraries(numlark_render_icons PRIVATE ui_platform)
    set_target_properties(numlark_render_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/helpers)
endif()

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

set(NUMLARK_PACKAGING_DIR ${PROJECT_BINARY_DIR}/packaging)
set(NUMLARK_DESKTOP_FILE ${NUMLARK_PACKAGING_DIR}/${NUMLARK_APP_ID}.desktop)
set(NUMLARK_METAINFO_FILE ${NUMLARK_PACKAGING_DIR}/${NUMLARK_APP_ID}.metainfo.xml)
set(NUMLARK_MAN_PAGES ${NUMLARK_PACKAGING_DIR}/numlark.1 ${NUMLARK_PACKAGING_DIR}/numlark-cli.1)
configure_file(${PROJECT_SOURCE_DIR}/packaging/numlark.desktop.in ${NUMLARK_DESKTOP_FILE} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/numlark.metainfo.xml.in ${NUMLARK_METAINFO_FILE} @ONLY)
foreach(page IN LISTS NUMLARK_MAN_PAGES)
    get_filename_component(name ${page} NAME)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${name}.in ${page} @ONLY)
endforeach()

install(FILES ${NUMLARK_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${NUMLARK_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages are installed compressed, as Debian keeps them (gzip -n: no name or time stamp inside,
# so the same page gives the same file).
find_program(NUMLARK_GZIP gzip)
set(installed_pages)
foreach(page IN LISTS NUMLARK_MAN_PAGES)
    if(NUMLARK_GZIP)
        add_custom_command(OUTPUT ${page}.gz
                           COMMAND ${NUMLARK_GZIP} -9nf -k ${page}
                           DEPENDS ${page}
                           COMMENT "Compressing the man page ${page}")
        list(APPEND installed_pages ${page}.gz)
    else()
        list(APPEND installed_pages ${page})
    endif()
endforeach()
add_custom_target(numlark_man_pages ALL DEPENDS ${installed_pages})
install(FILES ${installed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The icon of the desktop entry: the program's window icon painted at the sizes of the hicolor theme.
if(TARGET numlark_render_icons)
    set(NUMLARK_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
    set(NUMLARK_ICON_SIZES 16 22 24 32 48 64 128 256)
    set(icon_files)
    foreach(size IN LISTS NUMLARK_ICON_SIZES)
        list(APPEND icon_files ${NUMLARK_ICON_DIR}/hicolor/${size}x${size}/apps/${NUMLARK_APP_ID}.png)
    endforeach()
    add_custom_command(OUTPUT ${icon_files}
                       COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                               $<TARGET_FILE:numlark_render_icons> ${NUMLARK_ICON_DIR} ${NUMLARK_APP_ID}
                               ${NUMLARK_ICON_SIZES}
                       DEPENDS numlark_render_icons
                       COMMENT "Painting the desktop icon")
    add_custom_target(numlark_icons ALL DEPENDS ${icon_files})
    install(DIRECTORY ${NUMLARK_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
