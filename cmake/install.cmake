# What `cmake --install` puts where, in the GNU layout under the prefix: the programs in bin; the
# desktop entry, its icons, the manual page and the bash completion in share (not on Windows); the
# user guide and README.md in share/doc/kex-selector. On Windows everything goes in one folder.
include(GNUInstallDirs)

# A function, so that its names stay out of the directories configured after it.
function(kex_install_rules)
  # The documentation folder is named after the product, not the CMake project, unless the
  # builder chose another.
  if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
    set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/kex-selector")
  endif()

  set(kex_bindir ${CMAKE_INSTALL_BINDIR})
  if(WIN32)
    # One folder, as a player unpacks it: the programs and README.md at its top, the guide in
    # docs/ beside them.
    set(kex_bindir .)
    set(CMAKE_INSTALL_DOCDIR .)
  endif()
  install(TARGETS kexctl RUNTIME DESTINATION ${kex_bindir})
  if(TARGET kexselector)
    install(TARGETS kexselector RUNTIME DESTINATION ${kex_bindir})
  endif()

  if(NOT WIN32)
    set(kex_packaging ${PROJECT_SOURCE_DIR}/packaging)
    # The menu entry and its icons only come with the program they start. The PNGs are rendered
    # from the SVG by packaging/icons/render and kept in the tree: the build needs no renderer.
    if(TARGET kexselector)
      install(FILES ${kex_packaging}/kexselector.desktop
              DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
      install(FILES ${kex_packaging}/icons/kexselector.svg
              DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
      foreach(size 16 32 48 64 128 256)
        install(FILES ${kex_packaging}/icons/${size}/kexselector.png
                DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
      endforeach()
    endif()
    install(FILES ${kex_packaging}/kexctl.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${kex_packaging}/kexctl.bash-completion
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME kexctl)
  endif()

  # The guide keeps its place beside README.md (docs/user-guide.md), and the pictures it shows
  # by a relative address keep theirs beside the guide, so that the links of both still work
  # where they are installed. The list is read from the guide itself.
  set(kex_guide ${PROJECT_SOURCE_DIR}/docs/user-guide.md)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kex_guide})
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${kex_guide} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
  file(READ ${kex_guide} kex_guide_text)
  # Whole pictures, "![text](target)": a list item with a lone bracket would not split.
  string(REGEX MATCHALL "!\\[[^]]*\\]\\([^)]+\\)" kex_guide_links "${kex_guide_text}")
  set(kex_guide_files)
  foreach(link IN LISTS kex_guide_links)
    string(REGEX REPLACE "^!\\[[^]]*\\]\\(<?([^ )#>]*).*$" "\\1" target "${link}")
    # Web addresses and paths that leave the docs folder are not the guide's own pictures.
    if(target STREQUAL "" OR target MATCHES "^[a-zA-Z][a-zA-Z0-9+.-]*:" OR target MATCHES "^/"
       OR target MATCHES "(^|/)\\.\\.(/|$)")
      continue()
    endif()
    list(APPEND kex_guide_files ${target})
  endforeach()
  list(REMOVE_DUPLICATES kex_guide_files)
  foreach(target IN LISTS kex_guide_files)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/docs/${target})
      message(WARNING "docs/user-guide.md shows ${target}, which docs/ does not hold")
      continue()
    endif()
    get_filename_component(subdir ${target} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/docs/${target}
            DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs/${subdir})
  endforeach()
endfunction()

kex_install_rules()
