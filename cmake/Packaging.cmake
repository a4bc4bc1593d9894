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

# Every package's documents: the licence as Debian's copyright file and a Debian changelog.
# The maintainer is a setting, for whoever builds and ships the packages.
set(AH_DEB_MAINTAINER "AlarmHostUI developers <alarmhostui@example.org>" CACHE STRING
  "The Debian packages' maintainer, as \"Name <address>\"")
set(AH_DEB_CLIENT_PACKAGE alarmhost-client)
set(AH_DEB_LIBRARY_PACKAGE liblmplatform${PROJECT_VERSION_MAJOR})
set(AH_DEB_DEVEL_PACKAGE alarmhostui-dev)
# The changelog's date is the project's release date, so that a rebuild makes the same file.
set(AH_DEB_DATE "Sat, 02 Jan 2027 12:00:00 +0000")
foreach(component client library devel)
  string(TOUPPER ${component} upper)
  set(AH_DEB_PACKAGE ${AH_DEB_${upper}_PACKAGE})
  set(docdir ${CMAKE_CURRENT_BINARY_DIR}/debian-doc/${AH_DEB_PACKAGE})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${docdir}/changelog @ONLY)
  execute_process(COMMAND gzip -9nf ${docdir}/changelog RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${docdir}/changelog failed")
  endif()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${docdir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${AH_DEB_PACKAGE} COMPONENT ${component})
endforeach()

# The Debian packages: cpack -G DEB in the build folder makes three.
#   alarmhost-client   the client, the page plug-in, the skin, catalogues, man pages, desktop entry
#   liblmplatform1     the platform library (shlibs, ldconfig trigger)
#   alarmhostui-dev    headers, the CMake package and the library's link
# Their dependencies come from the libraries the installed files link (dpkg-shlibdeps), so they
# follow the Qt that was built with.
set(CPACK_PACKAGE_NAME alarmhost)
set(CPACK_PACKAGE_VENDOR "AlarmHostUI developers")
set(CPACK_PACKAGE_CONTACT "${AH_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${AH_DEB_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY AlarmHostUI)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client library devel)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The client and the plug-in link the platform library of the package beside them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${AH_BIN_DIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_STRIP_FILES ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/RepackWithoutLdconfigScripts.cmake)

set(CPACK_COMPONENT_CLIENT_DEPENDS library)
set(CPACK_COMPONENT_DEVEL_DEPENDS library)
set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME ${AH_DEB_CLIENT_PACKAGE})
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION x11)
set(CPACK_COMPONENT_CLIENT_DESCRIPTION "alarm-host page plug-in and a small surveillance-client host
The alarm-host page as a Qt 5 plug-in, with which the operator of a video
surveillance client runs alarm hosts: alarm control panels divided into
subsystems of zones. The package holds the page, its skin and catalogues, and
alarmhost-client, a small host application that loads the page and runs it
on simulated alarm hosts, with an event journal.")
# What the libraries do not show: the page's text is drawn with whatever font the system has
# (a minimal system has none), the journal opens its SQLite file through Qt's driver plug-in,
# and the alarm sound plays through Qt Multimedia's audio plug-ins.
set(CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS "fonts-dejavu-core, libqt5sql5-sqlite, libqt5multimedia5-plugins")
# A shared journal on a PostgreSQL server needs Qt's driver for it.
set(CPACK_DEBIAN_CLIENT_PACKAGE_SUGGESTS "libqt5sql5-psql")
# Qt's own texts (standard buttons, dialogs) in the user's language.
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS "qttranslations5-l10n")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${AH_DEB_LIBRARY_PACKAGE})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "platform library of the alarm-host page and its hosts
The stand-ins of a surveillance client's own libraries (dialogs, the device
tree control, notifications, settings) that the alarm-host page, its hosts
and alarmhost-client share.")

set(CPACK_DEBIAN_DEVEL_PACKAGE_NAME ${AH_DEB_DEVEL_PACKAGE})
set(CPACK_DEBIAN_DEVEL_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVEL_DESCRIPTION "headers and CMake package for hosts of the alarm-host page
What a host application needs to load the alarm-host page: the plug-in
interface, the device-service interfaces, the alarm-host records, events and
codes, the platform library's headers, and the CMake package
(find_package(AlarmHostUI)).")
include(CPack)
