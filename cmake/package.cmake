# The Debian package, made by CPack from the install rules: `cpack -G DEB` in the build folder writes
# numlark_<version>_<arch>.deb. The shared-library check (dpkg-shlibdeps, from dpkg-dev) finds the
# libraries the programs link and turns them into the package's dependencies.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numlark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Fernhill Works")
set(CPACK_PACKAGE_CONTACT "Fernhill Works")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw history, digit analysis and number proposals for Numbers 3 and 4")
# The long description, wrapped as the package's control file wants it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "NumLark (ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ) is a desktop analysis tool for the Japanese daily number"
    "lotteries Numbers 3 and Numbers 4. It keeps the history of past draws, estimates"
    "the payouts that are not known, counts how the digits are distributed and carried"
    "from draw to draw, and proposes ten numbers for a coming draw."
    "The command-line tool numlark-cli works on the same history files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed programs carry no debugging information, whatever the build type.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the linked libraries: a font with the Japanese glyphs of every caption (the windows ask for
# IPA or Noto CJK by name).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont | fonts-noto-cjk")

include(CPack)
