/*
 * Declares the result message that is shown with the alarm host's kind.
 */
#pragma once
#include "results/CPromtMessage.h"

class CAlarmHostPromtMessage : public CPromtMessage
{
    Q_OBJECT
public:
    CAlarmHostPromtMessage(QObject* parent, int nResult);

    void ShowPromt() override;
};
