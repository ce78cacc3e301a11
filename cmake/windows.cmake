# The Windows program folder: numlark.exe with its icon, numlark-cli.exe, and beside them what they
# need to run on any Windows machine:
#   Qt6Core/Gui/Widgets/Concurrent.dll    the Qt libraries
#   platforms/ styles/                     the windows platform plug-in (offscreen too, for runs without
#                                          a screen) and the Windows style
#   translations/qtbase_ja.qm              Qt's own texts in Japanese (Debian's qt6-translations-l10n)
#   fonts/                                 IPA P Gothic and IPA P Mincho (Debian's fonts-ipafont), loaded
#                                          when Windows has no Japanese face
#   licenses/                              the licences of Qt and of the IPA fonts
# The build's bin/ gets the same files (and Qt Test with the ico image plug-in for the test suites), so
# the built program and the tests run from there; the install rules put them into the folder that the
# portable zip and the installer hold (tools/windows/package.sh).
if(NOT WIN32 OR NOT TARGET Qt6::Widgets)
    return()
endif()

# Qt's targets as this folder sees them (those found in ui/ and tests/ are theirs alone).
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Concurrent)
if(NUMLARK_BUILD_TESTS)
    find_package(Qt6 REQUIRED COMPONENTS Test)
endif()
set(numlark_bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
get_filename_component(numlark_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)

# name;destination pairs of files from the build machine (not searched in the cross-build's root).
set(numlark_folder_files)
set(numlark_test_files)
macro(numlark_folder_file list file destination)
    list(APPEND ${list} "${file}|${destination}")
endmacro()

foreach(module Core Gui Widgets Concurrent)
    numlark_folder_file(numlark_folder_files $<TARGET_FILE:Qt6::${module}> .)
endforeach()
if(TARGET Qt6::Test)
    numlark_folder_file(numlark_test_files $<TARGET_FILE:Qt6::Test> .)
endif()
numlark_folder_file(numlark_folder_files $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> platforms)
numlark_folder_file(numlark_folder_files $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin> platforms)
numlark_folder_file(numlark_folder_files $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> styles)
if(TARGET Qt6::QICOPlugin)
    numlark_folder_file(numlark_test_files $<TARGET_FILE:Qt6::QICOPlugin> imageformats)
endif()

find_file(NUMLARK_QTBASE_JA qtbase_ja.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH)
find_path(NUMLARK_IPA_GOTHIC_DIR ipagp.ttf PATHS /usr/share/fonts/opentype/ipafont-gothic
          NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
find_path(NUMLARK_IPA_MINCHO_DIR ipamp.ttf PATHS /usr/share/fonts/opentype/ipafont-mincho
          NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
set(numlark_ipa_doc /usr/share/doc/fonts-ipafont-gothic)
if(NUMLARK_QTBASE_JA)
    numlark_folder_file(numlark_folder_files ${NUMLARK_QTBASE_JA} translations)
else()
    message(WARNING "qtbase_ja.qm not found (Debian's qt6-translations-l10n): Qt's dialogs stay in English")
endif()
if(NUMLARK_IPA_GOTHIC_DIR AND NUMLARK_IPA_MINCHO_DIR)
    numlark_folder_file(numlark_folder_files ${NUMLARK_IPA_GOTHIC_DIR}/ipagp.ttf fonts)
    numlark_folder_file(numlark_folder_files ${NUMLARK_IPA_MINCHO_DIR}/ipamp.ttf fonts)
    # The licence of the fonts as Debian ships it (its text in Japanese and English) and their read-me.
    configure_file(${numlark_ipa_doc}/copyright ${PROJECT_BINARY_DIR}/windows/licenses/IPA-Font-License.txt
                   COPYONLY)
    numlark_folder_file(numlark_folder_files ${PROJECT_BINARY_DIR}/windows/licenses/IPA-Font-License.txt
                        licenses)
else()
    message(WARNING "the IPA fonts were not found (Debian's fonts-ipafont): nothing bundled for a Windows "
                    "without Japanese fonts")
endif()
# Qt's licence (LGPL 3, which takes in the GPL 3), as the Qt build keeps it.
foreach(text LGPL-3.0-only.txt GPL-3.0-only.txt)
    if(EXISTS ${numlark_qt_prefix}/licenses/${text})
        numlark_folder_file(numlark_folder_files ${numlark_qt_prefix}/licenses/${text} licenses)
    endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/licenses.txt.in
               ${PROJECT_BINARY_DIR}/windows/licenses/README.txt @ONLY)
numlark_folder_file(numlark_folder_files ${PROJECT_BINARY_DIR}/windows/licenses/README.txt licenses)

# Copied into bin/ at every build (only what changed), and installed.
set(copy_commands)
foreach(entry IN LISTS numlark_folder_files numlark_test_files)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 destination)
    list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${numlark_bin}/${destination}
                              COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${numlark_bin}/${destination})
endforeach()
add_custom_target(numlark_windows_folder ALL ${copy_commands}
                  COMMENT "Qt's libraries, plug-ins, translation and the fonts beside the programs")
foreach(entry IN LISTS numlark_folder_files)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 destination)
    install(FILES ${file} DESTINATION ${destination})
endforeach()

if(NOT TARGET numlark)
    return()
endif()
# The icon of numlark.exe (Explorer, the Start menu, the installer): the window icon painted by the
# helper of cmake/install.cmake into a Windows icon file. A cross-build builds that helper for the build
# machine first, from this same source tree, with the build machine's Qt.
set(NUMLARK_WINDOWS_ICON ${PROJECT_BINARY_DIR}/windows/numlark.ico)
set(numlark_ico_sizes 16 20 24 32 40 48 64 256)
if(TARGET numlark_render_icons)
    set(render_icons $<TARGET_FILE:numlark_render_icons>)
    set(render_icons_depends numlark_render_icons)
else()
    include(ExternalProject)
    set(host_dir ${PROJECT_BINARY_DIR}/build-machine)
    set(render_icons ${host_dir}/helpers/numlark_render_icons)
    ExternalProject_Add(numlark_build_machine_helpers
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${host_dir}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DNUMLARK_BUILD_TESTS=OFF -DNUMLARK_BUILD_BENCH=OFF
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_dir} --target numlark_render_icons
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${render_icons}
        INSTALL_COMMAND ""
        # The build machine's compiler and Qt: nothing of the cross-build's environment.
        CMAKE_CACHE_DEFAULT_ARGS -DCMAKE_TOOLCHAIN_FILE:FILEPATH=
        STEP_TARGETS build)
    set(render_icons_depends numlark_build_machine_helpers ${render_icons})
endif()
add_custom_command(OUTPUT ${NUMLARK_WINDOWS_ICON}
                   COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                           ${render_icons} --ico ${NUMLARK_WINDOWS_ICON} ${numlark_ico_sizes}
                   DEPENDS ${render_icons_depends}
                   COMMENT "Painting the Windows icon")
add_custom_target(numlark_windows_icon DEPENDS ${NUMLARK_WINDOWS_ICON})
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/numlark.rc.in ${PROJECT_BINARY_DIR}/windows/numlark.rc
               @ONLY)
target_sources(numlark PRIVATE ${PROJECT_BINARY_DIR}/windows/numlark.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/windows/numlark.rc TARGET_DIRECTORY numlark PROPERTIES
                            OBJECT_DEPENDS ${NUMLARK_WINDOWS_ICON})
add_dependencies(numlark numlark_windows_icon)
install(FILES ${NUMLARK_WINDOWS_ICON} DESTINATION .)
