// The factory member lives apart from the base, so that the base's own file does not depend on
// the subclasses that depend on it.
#include "results/CPromtMessage.h"
#include "results/CAlarmHostPromtMessage.h"
#include "results/CDefencePromtMessage.h"
#include "results/CSubSystemPromtMessge.h"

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
