/*
 * Declares the "Defence" result message, which can also name its operation.
 */
#pragma once
#include "results/CPromtMessage.h"

class CDefencePromtMessage : public CPromtMessage
{
    Q_OBJECT
public:
    CDefencePromtMessage(QObject* parent, int nResult);

    void ShowPromt() override;
    QString GetOperationText() override;
};
