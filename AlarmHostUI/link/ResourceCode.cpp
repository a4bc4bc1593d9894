/*
 * Builds and parses the texts that name a host or a zone. Read is lenient and puts 0 for a part
 * that is no number, while ReadDeviceId reports the failure to its caller.
 */
#include "ResourceCode.h"
#include <QString>
#include <QStringList>
#include <boost/lexical_cast.hpp>
#include <boost/lexical_cast/try_lexical_convert.hpp>

namespace AlarmHostUI {
namespace ResourceCode {

std::string HostText(int64_t llDeviceId)
{
    char szText[32] = {0};
    snprintf(szText, sizeof(szText), "%lld", static_cast<long long>(llDeviceId));
    return szText;
}

std::string ZoneCode(int64_t llDeviceId, int nZoneNo)
{
    // Device 7 and zone 5 give "7$3$0$5"; the two middle parts are fixed.
    return QString("%1$3$0$%2").arg(static_cast<qlonglong>(llDeviceId)).arg(nZoneNo).toStdString();
}

std::string HostAlarmCode(int64_t llDeviceId)
{
    return ZoneCode(llDeviceId, 0);
}

static int64_t ReadPart(const QString& strPart)
{
    bool bOk = false;
    const qlonglong llValue = strPart.toLongLong(&bOk, 10);
    return bOk ? llValue : 0;
}

CodeParts Read(const std::string& strCode)
{
    CodeParts parts;
    const QString strText = QString::fromStdString(strCode);
    const QStringList listParts = strText.split('$', Qt::KeepEmptyParts);
    parts.llDeviceId = ReadPart(listParts.value(0));
    // Empty parts count too, so "7$$$5" still reads as zone 5. With "7$3$0$x" bHasZone is true and
    // the number 0.
    if (listParts.size() == 4) {
        parts.bHasZone = true;
        bool bOk = false;
        const int nZone = listParts.at(3).toInt(&bOk, 10);
        parts.nZoneNo = bOk ? nZone : 0;
    }
    return parts;
}

bool ReadDeviceId(const std::string& strText, int64_t& llDeviceId)
{
    int64_t llValue = 0;
    if (!boost::conversion::try_lexical_convert(strText, llValue))
        return false;
    // Written only on success: on failure the caller's value stands.
    llDeviceId = llValue;
    return true;
}

} // namespace ResourceCode
} // namespace AlarmHostUI
