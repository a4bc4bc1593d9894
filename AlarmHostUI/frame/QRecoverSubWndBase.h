#pragma once
#include <QByteArray>

class QDataStream;

namespace AlarmHostUI {

// The recovery record the page hands to the host; the host owns it once handed over.
class QRecoverSubWndBase final
{
public:
    QRecoverSubWndBase();

    virtual void WriteTo(QDataStream& stream);
    virtual void ReadFrom(QDataStream& stream);

    int m_nType;
    int m_nId;
    QByteArray m_strClassName;
    bool m_bVisible;
};

} // namespace AlarmHostUI
