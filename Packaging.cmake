# What `cpack -G DEB` in the build tree puts into the Debian package, and how.

include(GNUInstallDirs)
set(orvo_share ${CMAKE_INSTALL_DATADIR}/orvo-programmer)

install(TARGETS orvo orvo-programmer orvo-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${orvo_report_helper} RUNTIME DESTINATION ${orvo_report_helper_dir})
install(TARGETS ${orvo_commands} LIBRARY DESTINATION ${orvo_commands_dir})
install(FILES ${orvo_templates} DESTINATION ${orvo_share})
# The administrator's script for a shared programming history (README: Mehrere Arbeitsplätze).
install(FILES data/history-postgresql.sql DESTINATION ${orvo_share})
install(FILES data/70-orvo.rules DESTINATION lib/udev/rules.d)
install(FILES data/orvo-programmer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The file type of .Orvo configurations; shared-mime-info's trigger updates the desktop's database.
install(FILES data/mime/orvo-programmer.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${orvo_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# A stripped install (the package's) also drops the compilers' notes in .comment, as Debian's own
# packages do.
set(orvo_installed_binaries)
foreach(target orvo orvo-programmer orvo-sim)
  list(APPEND orvo_installed_binaries ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>)
endforeach()
list(APPEND orvo_installed_binaries ${orvo_report_helper_dir}/$<TARGET_FILE_NAME:${orvo_report_helper}>
                                    ${orvo_commands_dir}/$<TARGET_FILE_NAME:${orvo_commands}>)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(binary ${orvo_installed_binaries})
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${binary}\" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR \"objcopy could not remove .comment from \${binary}\")
      endif()
    endforeach()
  endif()")

# The package's documentation: its licence and its changelog, dated with the build.
set(orvo_doc ${CMAKE_INSTALL_DATADIR}/doc/orvo-programmer)
string(TIMESTAMP orvo_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(data/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/debian/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog COMMENT "Compressing the package's changelog")
add_custom_target(orvo-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES data/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${orvo_doc})

set(CPACK_PACKAGE_NAME orvo-programmer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ORVO programmer team")
set(CPACK_PACKAGE_CONTACT "ORVO programmer team <orvo-programmer@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration programmer for ORVO social-alarm units")
# Debian wraps nothing: each line of the description stays within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "Reads the configuration of an ORVO unit over USB (HID or serial converter),\n"
  "edits every parameter in a desktop window, writes it back and verifies it,\n"
  "and keeps configurations as .Orvo files, which open from the file manager.\n"
  "Includes the command-line tool orvo for scripting and batch work and\n"
  "orvo-sim, an emulated unit for trying the program without hardware\n"
  "(orvo-programmer --demo).")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the German texts of Qt's own dialogs, and the SQL
# drivers of the programming history (its SQLite file, the shared PostgreSQL server).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libqt6sql6-sqlite, libqt6sql6-psql")
# Our own postrm also keeps cpack from adding an ldconfig call for the commands module, which is
# loaded by its path and not from the library path.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/data/debian/postinst ${PROJECT_SOURCE_DIR}/data/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
