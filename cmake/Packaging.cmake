# The CMake package for hosts: find_package(AlarmHostUI 1.0 CONFIG REQUIRED) gives
# AlarmHostUI::HostApi and AlarmHostUI::Platform, and tells where the installed page is.
include(CMakePackageConfigHelpers)

install(EXPORT AlarmHostUITargets
  NAMESPACE AlarmHostUI::
  DESTINATION ${AH_INSTALL_CMAKEDIR}
  COMPONENT devel)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/AlarmHostUIConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/AlarmHostUIConfig.cmake
  INSTALL_DESTINATION ${AH_INSTALL_CMAKEDIR}
  PATH_VARS AH_INSTALL_PLUGINDIR AH_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/AlarmHostUIConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/AlarmHostUIConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/AlarmHostUIConfigVersion.cmake
  DESTINATION ${AH_INSTALL_CMAKEDIR}
  COMPONENT devel)

# The Debian package: cpack -G DEB in the build folder. Its dependencies come from the
# libraries the installed files link (dpkg-shlibdeps), so they follow the Qt that was built with.
set(CPACK_PACKAGE_NAME alarmhost-client)
set(CPACK_PACKAGE_VENDOR "AlarmHostUI developers")
set(CPACK_PACKAGE_CONTACT "AlarmHostUI developers <alarmhostui@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Alarm-host page plug-in and a small surveillance-client host")
set(CPACK_PACKAGE_DESCRIPTION "The alarm-host page as a Qt 5 plug-in, the host platform library, \
the client that loads the page on simulated alarm hosts, the skin, the catalogues, and the \
CMake package and headers for building hosts of one's own.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY AlarmHostUI)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# What the libraries do not show: the page's text is drawn with whatever font the system has
# (a minimal system has none), the journal opens its SQLite file through Qt's driver plug-in,
# and the alarm sound plays through Qt Multimedia's audio plug-ins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libqt5sql5-sqlite, libqt5multimedia5-plugins")
# A shared journal on a PostgreSQL server needs Qt's driver for it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libqt5sql5-psql")
include(CPack)
