#pragma once
// One builder of the service's event records, for the simulated service and for the tests
// that inject records or compare what was delivered.
#include <cstdint>
#include <string>
#include "host/DeviceFuncLogical.h"

namespace AlarmSim {

inline DeviceFuncLogical::IAlarmHostObserver::Param MakeEvent(uint32_t nKind, const std::string& strCode, int nArg1 = 0,
                                                             int nArg2 = 0, int nArg3 = 0, bool bArg4 = false)
{
    DeviceFuncLogical::IAlarmHostObserver::Param param;
    param.nKind = nKind;
    param.strCode = strCode;
    param.nArg1 = nArg1;
    param.nArg2 = nArg2;
    param.nArg3 = nArg3;
    param.bArg4 = bArg4;
    return param;
}

} // namespace AlarmSim
