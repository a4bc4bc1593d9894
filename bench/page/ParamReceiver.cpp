/*
 * Counts each delivered record without reading it, so handling costs little.
 */
#include "ParamReceiver.h"

namespace PageBench {

void ParamReceiver::OnParam(IAlarmHostObserver::Param)
{
    ++m_nReceived;
}

} // namespace PageBench
