#pragma once
#include "results/CPromtMessage.h"

// Subsystem results are reported by the panel itself; this message shows nothing.
class CSubSystemPromtMessge : public CPromtMessage
{
    Q_OBJECT
public:
    CSubSystemPromtMessge(QObject* parent, int nResult);
};
