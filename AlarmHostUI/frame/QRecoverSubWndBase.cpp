/*
 * Streams the recovery record in a fixed field order: id, class name, type, visibility.
 */
#include "frame/QRecoverSubWndBase.h"
#include <QDataStream>

namespace AlarmHostUI {

QRecoverSubWndBase::QRecoverSubWndBase()
    : m_nType(5), m_nId(0), m_strClassName("QRecoverSubWndBase"), m_bVisible(false)
{
}

void QRecoverSubWndBase::WriteTo(QDataStream& stream)
{
    stream << m_nId << m_strClassName << m_nType << m_bVisible;
}

void QRecoverSubWndBase::ReadFrom(QDataStream& stream)
{
    // The order must match WriteTo, since the stream carries no field names.
    stream >> m_nId >> m_strClassName >> m_nType >> m_bVisible;
}

} // namespace AlarmHostUI
