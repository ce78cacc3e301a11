# The program's version (from project()) and its desktop identity, for the code through a generated
# header and for the installed desktop entry, metainfo, icons and man pages.

# The reverse-DNS name of the desktop entry, the icon and the AppStream component.
set(NUMLARK_APP_ID works.fernhill.numlark)

configure_file(${CMAKE_CURRENT_LIST_DIR}/numlark_build.h.in ${PROJECT_BINARY_DIR}/generated/numlark_build.h
               @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
