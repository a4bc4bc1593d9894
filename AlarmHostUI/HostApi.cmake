# The host interfaces: the host's plug-in API, the device services, the alarm-host records,
# events and codes. They are what the host, the platform library and the plug-in have in
# common, so they are their own layer: those who need them see these headers only, never the
# rest of the plug-in's folders. In the built tree they are reached through forwarding headers
# that stand where the installed ones do (include/AlarmHostUI/host, include/AlarmHostUI/link).
set(AH_HOST_API_HEADERS
  host/DeviceFuncLogical.h
  host/KelvoLogic.h
  host/LmPluginAPI.h
  host/RecoverRecord.h
  link/AlarmHostCodes.h
  link/AlarmHostRecords.h
  link/IAlarmHostObserver.h
)

set(AH_HOST_API_STAGE ${CMAKE_BINARY_DIR}/include/AlarmHostUI)
set(AH_HOST_API_FILES "")
foreach(header ${AH_HOST_API_HEADERS})
  set(AH_FORWARD_TARGET ${CMAKE_CURRENT_LIST_DIR}/${header})
  file(WRITE ${AH_HOST_API_STAGE}/${header}.tmp "#include \"${AH_FORWARD_TARGET}\"\n")
  configure_file(${AH_HOST_API_STAGE}/${header}.tmp ${AH_HOST_API_STAGE}/${header} COPYONLY)
  file(REMOVE ${AH_HOST_API_STAGE}/${header}.tmp)
  list(APPEND AH_HOST_API_FILES ${AH_FORWARD_TARGET})
endforeach()

add_library(alarmhost_hostapi INTERFACE)
add_library(AlarmHostUI::HostApi ALIAS alarmhost_hostapi)
set_target_properties(alarmhost_hostapi PROPERTIES EXPORT_NAME HostApi)
target_include_directories(alarmhost_hostapi INTERFACE
  $<BUILD_INTERFACE:${AH_HOST_API_STAGE}>
  $<INSTALL_INTERFACE:${AH_INSTALL_INCLUDEDIR}>)
target_link_libraries(alarmhost_hostapi INTERFACE Qt5::Core Qt5::Gui)
target_compile_features(alarmhost_hostapi INTERFACE cxx_std_17)

install(TARGETS alarmhost_hostapi EXPORT AlarmHostUITargets COMPONENT devel)
foreach(header ${AH_HOST_API_HEADERS})
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/${header}
    DESTINATION ${AH_INSTALL_INCLUDEDIR}/${dir} COMPONENT devel)
endforeach()
