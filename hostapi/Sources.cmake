# The host vocabulary's sources, relative to this folder; also read by the fuzz targets' build.
set(AH_HOSTAPI_HOST_SOURCES
  host/DeviceFuncLogical.h
  host/KelvoLogic.h
  host/LmPluginAPI.h
  host/RecoverRecord.h
)
set(AH_HOSTAPI_LINK_SOURCES
  link/AlarmHostCodes.h
  link/AlarmHostRecords.h
  link/IAlarmHostObserver.h
  link/ResourceCode.cpp
  link/ResourceCode.h
  link/ZoneNumberMap.h
)

set(AH_HOSTLINK_SOURCES
  ${AH_HOSTAPI_HOST_SOURCES}
  ${AH_HOSTAPI_LINK_SOURCES}
)
