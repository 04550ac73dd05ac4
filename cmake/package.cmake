# Release packages made with CPack from a configured build (scripts/package does both steps):
# elsewhere than Windows a Debian package, kex-selector_VERSION_ARCH.deb, whose Depends come from
# the shared libraries the programs link (dpkg-shlibdeps); for Windows a zip holding the two
# programs, linked whole, with the README and the user guide. The version is the project's.
set(CPACK_PACKAGE_NAME kex-selector)
set(CPACK_PACKAGE_VENDOR "KEX Selector developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Add-on selector for the flight simulation EAW: folders, aircraft slots, skins, online games")
set(CPACK_PACKAGE_CONTACT "KEX Selector developers <maintainers@kex-selector.invalid>")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "kex-selector-${PROJECT_VERSION}-windows-x64")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The synopsis is the summary above; these lines follow it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KEX Selector keeps a library of add-on folders beside the\n\
game EAW and loads them into the game and out again: it copies their files, applies their byte\n\
patches to eaw.exe, records what is loaded and can always bring the game back to its plain\n\
state. It also switches aircraft into the game's slots, loads skins, rebuilds eaw.ini and\n\
prepares online games. kexselector is the window, and kexctl does the same from a terminal.")
endif()
include(CPack)
