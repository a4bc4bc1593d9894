/*
 * Passes each record on as a signal, emitted on the calling thread.
 */
#include "ParamSender.h"

namespace PageBench {

void ParamSender::Send(const IAlarmHostObserver::Param& param)
{
    emit signalParam(param);
}

} // namespace PageBench
