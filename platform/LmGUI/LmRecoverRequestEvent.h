#pragma once
#include <QEvent>
#include "host/RecoverRecord.h"

namespace LmGUI {

// The host asks a page for its recovery record with this event, sent to the page widget.
// The page answers by storing a new record through ppResult; the host owns it then.
class LmRecoverRequestEvent : public QEvent
{
public:
    enum { RecoverRequestType = QEvent::User + 1 };

    LmRecoverRequestEvent(int nRequestCode, int nId, AlarmHostUI::QRecoverSubWndBase** ppResult)
        : QEvent(static_cast<QEvent::Type>(RecoverRequestType)),
          nRequestCode(nRequestCode), nReserved(0), nId(nId), ppResult(ppResult)
    {
    }

    int nRequestCode;
    int nReserved;      // the host's own; pages do not read it
    int nId;
    AlarmHostUI::QRecoverSubWndBase** ppResult;
};

} // namespace LmGUI
