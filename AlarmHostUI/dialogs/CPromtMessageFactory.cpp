// The factory member lives apart from the base, so that the base's own file does not depend on
// the subclasses that depend on it.
#include "dialogs/CPromtMessage.h"
#include "dialogs/CAlarmHostPromtMessage.h"
#include "dialogs/CDefencePromtMessage.h"
#include "dialogs/CSubSystemPromtMessge.h"

CPromtMessage* CPromtMessage::CreatePromtMessage(const int& nType, int nResult)
{
    switch (nType) {
    case PROMT_HOST:
        return new CAlarmHostPromtMessage(this, nResult);
    case PROMT_ZONE:
        return new CDefencePromtMessage(this, nResult);
    case PROMT_SUBSYSTEM:
        return new CSubSystemPromtMessge(this, nResult);
    default:
        return nullptr;
    }
}
