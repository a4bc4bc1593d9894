#pragma once
#include "LmPlatformExport.h"
#include <QObject>

namespace KelvoComponent {

// The host's record of the last state it was told about (the host shows it in its status bar).
class LM_PLATFORM_EXPORT CCurrentState : public QObject
{
    Q_OBJECT
public:
    static CCurrentState* Instance();

    void SetType(int nType);
    int GetType() const { return m_nType; }

signals:
    void signalTypeChanged(int nType);

private:
    CCurrentState() = default;
    int m_nType = -1;
};

} // namespace KelvoComponent
