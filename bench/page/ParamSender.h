#pragma once
// The baseline's sender: a signal carrying the event record, emitted on the service threads.
#include <QObject>
#include "link/IAlarmHostObserver.h"

namespace PageBench {

using IAlarmHostObserver = DeviceFuncLogical::IAlarmHostObserver;

class ParamSender : public QObject
{
    Q_OBJECT
public:
    // Called on the service threads.
    void Send(const IAlarmHostObserver::Param& param);

signals:
    void signalParam(IAlarmHostObserver::Param param);
};

} // namespace PageBench
