# What `cmake --install` puts where, and the Debian package made from it by
# `cpack -G DEB`. Paths follow GNUInstallDirs; the package installs under /usr.

set(WAYGLOW_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/wayglow)

install(TARGETS quillon-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET quillon)
  install(TARGETS quillon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The shared resources, read (never written) by every user's program.
file(GLOB WAYGLOW_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
install(FILES ${WAYGLOW_RESOURCE_FILES} ${WAYGLOW_DOCUMENT_FILES} DESTINATION ${WAYGLOW_SHARE_DIR})

# Desktop integration: the menu entry, the icon, the file types it opens.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/wayglow.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/wayglow.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/wayglow-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME wayglow.xml)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quillon-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quillon-cli)

# Manual pages, compressed as Debian installs them.
set(WAYGLOW_MAN_PAGES)
foreach(page quillon.1 quillon-cli.1)
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/docs/man/${page} > ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/${page}
    COMMENT "Compressing the manual page ${page}")
  list(APPEND WAYGLOW_MAN_PAGES ${compressed})
endforeach()
add_custom_target(wayglow_man_pages ALL DEPENDS ${WAYGLOW_MAN_PAGES})
install(FILES ${WAYGLOW_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's documents: its copyright and licence, and its change log
# (compressed, as Debian installs it).
set(WAYGLOW_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(OUTPUT ${WAYGLOW_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog.Debian > ${WAYGLOW_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog.Debian
  COMMENT "Compressing the package's change log")
add_custom_target(wayglow_changelog ALL DEPENDS ${WAYGLOW_CHANGELOG})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${WAYGLOW_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wayglow)

# ---------------------------------------------------------------- Debian package
# The package is made from what was built; it never starts a build itself.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wayglow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Wayglow maintainers <maintainers@wayglow.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design aid for pedestrian-area public lighting")
# The extended description, without the synopsis (cpack puts the summary
# above it) and in plain lines: cpack indents each line by one blank and
# turns an empty line into the paragraph mark " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Wayglow computes spacing tables for pedestrian-area (P category) public
lighting to AS/NZS 1158.3.1 from a luminaire's intensity table (I-table),
with I-table listings, upward waste light ratio, intensity and light-spill
reports, a maintenance factor calculator and batch runs.

quillon is the desktop program, quillon-cli makes every report from the shell.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The Qt 6 runtime packages come from the programs' own links (dpkg-shlibdeps);
# the reports are laid out with the Liberation fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
