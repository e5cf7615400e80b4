# SPDX-License-Identifier: Zlib
# Read by CPack for each generator it runs: the installer's name, and its
# files straight in the folder it installs to; with -D KORVANE_KIT=ON, the
# engine kit's zip, which holds one folder of the same name.
if(KORVANE_KIT)
    set(CPACK_COMPONENTS_ALL engine)
    set(CPACK_PACKAGE_FILE_NAME korvane-engine-${CPACK_PACKAGE_VERSION}-win64-mingw)
    set(CPACK_ARCHIVE_ENGINE_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
elseif(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME korvane-${CPACK_PACKAGE_VERSION}-win64-setup)
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
