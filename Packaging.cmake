# What `cpack -G DEB` in the build tree puts into the Debian package, and how.

include(GNUInstallDirs)
set(orvo_share ${CMAKE_INSTALL_DATADIR}/orvo-programmer)

install(TARGETS orvo orvo-programmer orvo-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${orvo_report_helper} RUNTIME DESTINATION ${orvo_report_helper_dir})
install(TARGETS ${orvo_commands} LIBRARY DESTINATION ${orvo_commands_dir})
install(FILES ${orvo_templates} DESTINATION ${orvo_share})
install(FILES data/70-orvo.rules DESTINATION lib/udev/rules.d)
install(FILES data/orvo-programmer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${orvo_man_pages} data/man/orvo-programmer.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME orvo-programmer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ORVO programmer team")
set(CPACK_PACKAGE_CONTACT "ORVO programmer team <orvo-programmer@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration programmer for ORVO social-alarm units")
set(CPACK_PACKAGE_DESCRIPTION
  "Reads the configuration of an ORVO unit over USB (HID or serial converter), edits every\n"
  "parameter in a desktop window, writes it back and verifies it, and keeps configurations\n"
  "as .Orvo files. Includes the command-line tool orvo for scripting and batch work and\n"
  "orvo-sim, an emulated unit for trying the program without hardware\n"
  "(orvo-programmer --demo).")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the German texts of Qt's own dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/data/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
