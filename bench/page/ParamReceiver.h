#pragma once
// The baseline's receiver: an empty slot on the GUI thread.
#include <QObject>
#include "link/IAlarmHostObserver.h"

namespace PageBench {

using IAlarmHostObserver = DeviceFuncLogical::IAlarmHostObserver;

class ParamReceiver : public QObject
{
    Q_OBJECT
public:
    int Received() const { return m_nReceived; }

public slots:
    void OnParam(IAlarmHostObserver::Param param);

private:
    int m_nReceived = 0;
};

} // namespace PageBench
