# Cross-build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix: the POSIX thread
# model, which std::thread and std::mutex need).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Tests run under wine64 through CMAKE_CROSSCOMPILING_EMULATOR (ctest and gtest_discover_tests use it).
# With Qt for Windows (tools/windows/qt-build.sh), Qt's toolchain file loads this one:
#   cmake ... -DCMAKE_TOOLCHAIN_FILE=QT/lib/cmake/Qt6/qt.toolchain.cmake
#             -DQT_CHAINLOAD_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NUMLARK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NUMLARK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NUMLARK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NUMLARK_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${NUMLARK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The executables carry their C++ runtime (libstdc++, libgcc, winpthread), so they run from any folder
# without the MinGW DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The test programs run under wine64 (Debian installs the 64-bit loader in /usr/lib/wine; the "wine"
# package's wrapper is not needed), through tests/windows/wine-run.sh, which hands Qt's environment
# variables on to them.
find_program(NUMLARK_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(NUMLARK_WINE64 NAMES wine64 wine)
if(NUMLARK_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run.sh)
endif()
