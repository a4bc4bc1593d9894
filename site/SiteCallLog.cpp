/*
 * Appends one flushed line per record to a file that can be swapped while other threads write, the
 * mutex guarding the handle.
 */
#include "SiteCallLog.h"
#include <QDateTime>

namespace AlarmSite {

SiteCallLog::~SiteCallLog()
{
    if (m_pFile)
        fclose(m_pFile);
}

bool SiteCallLog::Open(const QString& strPath, QString& strError)
{
    // Opened before the old file is closed, so a failed Open leaves the earlier log in use.
    FILE* pFile = fopen(strPath.toLocal8Bit().constData(), "a");
    if (!pFile) {
        strError = QStringLiteral("%1: call log cannot be written").arg(strPath);
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pFile)
        fclose(m_pFile);
    m_pFile = pFile;
    return true;
}

void SiteCallLog::Add(const QString& strWhat, const QString& strId, const QString& strDetails)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pFile)
        return;
    // An empty id becomes "-" to keep the columns in place. The three texts are filled in by one
    // arg call, so a "%1" inside a command stays as it is.
    QString strLine = QStringLiteral("%1 %2 %3 %4").arg(QDateTime::currentMSecsSinceEpoch()).arg(strWhat, strId.isEmpty() ? QStringLiteral("-") : strId, strDetails);
    // One record a line, whatever a command carried.
    strLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QByteArray line = strLine.toUtf8() + '\n';
    fwrite(line.constData(), 1, static_cast<size_t>(line.size()), m_pFile);
    fflush(m_pFile);
}

} // namespace AlarmSite
