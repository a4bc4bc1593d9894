#include "link/ResourceCode.h"
#include <charconv>
#include <climits>
#include <limits>
#include <cstring>
#include <cstdio>
#include <QString>
#include <QStringList>
#include <boost/lexical_cast.hpp>
#include <boost/lexical_cast/try_lexical_convert.hpp>

namespace AlarmHostUI {
namespace ResourceCode {

std::string HostText(int64_t llDeviceId)
{
    char szText[32];
    const std::to_chars_result end = std::to_chars(szText, szText + sizeof(szText), llDeviceId);
    return std::string(szText, end.ptr);
}

std::string ZoneCode(int64_t llDeviceId, int nZoneNo)
{
    // Made for every zone of a host and read for every zone event: no text conversions, no
    // format parsing.
    char szText[48];
    char* pEnd = std::to_chars(szText, szText + 24, llDeviceId).ptr;
    static const char s_szMiddle[] = "$3$0$";
    std::memcpy(pEnd, s_szMiddle, sizeof(s_szMiddle) - 1);
    pEnd += sizeof(s_szMiddle) - 1;
    pEnd = std::to_chars(pEnd, szText + sizeof(szText), nZoneNo).ptr;
    return std::string(szText, pEnd);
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

// Plain decimal digits with an optional minus sign, short enough not to overflow: the codes the
// services make. Anything else goes the general way.
static bool ReadPlain(const char* pBegin, const char* pEnd, long long& llValue)
{
    const char* p = pBegin;
    const bool bNegative = p != pEnd && *p == '-';
    if (bNegative)
        ++p;
    if (p == pEnd || pEnd - p > 18)
        return false;
    long long llRead = 0;
    for (; p != pEnd; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        llRead = llRead * 10 + (*p - '0');
    }
    llValue = bNegative ? -llRead : llRead;
    return true;
}

CodeParts Read(const std::string& strCode)
{
    CodeParts parts;
    // The usual shapes, "id" and "id$3$0$zone", without building texts.
    const char* pBegin = strCode.data();
    const char* pEnd = pBegin + strCode.size();
    const size_t nFirst = strCode.find('$');
    long long llId = 0;
    if (nFirst == std::string::npos) {
        if (ReadPlain(pBegin, pEnd, llId)) {
            parts.llDeviceId = llId;
            return parts;
        }
    } else {
        const size_t nSecond = strCode.find('$', nFirst + 1);
        const size_t nThird = nSecond == std::string::npos ? nSecond : strCode.find('$', nSecond + 1);
        const bool bFour = nThird != std::string::npos && strCode.find('$', nThird + 1) == std::string::npos;
        long long llZone = 0;
        if (bFour && ReadPlain(pBegin, pBegin + nFirst, llId) && ReadPlain(pBegin + nThird + 1, pEnd, llZone)
            && llZone >= INT_MIN && llZone <= INT_MAX) {
            parts.llDeviceId = llId;
            parts.bHasZone = true;
            parts.nZoneNo = static_cast<int>(llZone);
            return parts;
        }
    }
    const QString strText = QString::fromStdString(strCode);
    const QStringList listParts = strText.split('$', Qt::KeepEmptyParts);
    parts.llDeviceId = ReadPart(listParts.value(0));
    if (listParts.size() == 4) {
        parts.bHasZone = true;
        bool bOk = false;
        const int nZone = listParts.at(3).toInt(&bOk, 10);
        parts.nZoneNo = bOk ? nZone : 0;
    }
    return parts;
}

// A decimal number as std::to_chars writes it: an optional minus sign, no leading zero, no "-0".
template <typename T>
static bool ReadCanonical(const char* pBegin, const char* pEnd, T& value)
{
    const bool bNegative = pBegin != pEnd && *pBegin == '-';
    const char* pDigits = bNegative ? pBegin + 1 : pBegin;
    if (pDigits == pEnd || (*pDigits == '0' && (pEnd - pDigits > 1 || bNegative)))
        return false;
    // As many digits as the type always holds are read here (a subsystem's zone list is read
    // code by code); longer ones may overflow and go the checked way.
    if (pEnd - pDigits <= std::numeric_limits<T>::digits10) {
        T read = 0;
        for (const char* p = pDigits; p != pEnd; ++p) {
            const unsigned nDigit = static_cast<unsigned>(*p - '0');
            if (nDigit > 9)
                return false;
            read = static_cast<T>(read * 10 + static_cast<T>(nDigit));
        }
        value = bNegative ? static_cast<T>(-read) : read;
        return true;
    }
    const std::from_chars_result result = std::from_chars(pBegin, pEnd, value);
    return result.ec == std::errc() && result.ptr == pEnd;
}

bool ReadZoneCode(const std::string& strCode, int64_t& llDeviceId, int& nZoneNo)
{
    // Read for every zone event, several times: checked in place instead of made again and compared.
    static const char s_szMiddle[] = "$3$0$";
    const size_t nMiddle = sizeof(s_szMiddle) - 1;
    const char* pBegin = strCode.data();
    const char* pEnd = pBegin + strCode.size();
    const char* pFirst = static_cast<const char*>(std::memchr(pBegin, '$', strCode.size()));
    if (!pFirst || static_cast<size_t>(pEnd - pFirst) < nMiddle || std::memcmp(pFirst, s_szMiddle, nMiddle) != 0)
        return false;
    long long llId = 0;
    int nZone = 0;
    if (!ReadCanonical(pBegin, pFirst, llId) || !ReadCanonical(pFirst + nMiddle, pEnd, nZone))
        return false;
    llDeviceId = llId;
    nZoneNo = nZone;
    return true;
}

bool ReadDeviceId(const std::string& strText, int64_t& llDeviceId)
{
    // Plain digits, the usual case (every alarm of a storm asks), read the short way; they
    // convert to the same value the general conversion gives.
    long long llPlain = 0;
    if (ReadPlain(strText.data(), strText.data() + strText.size(), llPlain)) {
        llDeviceId = llPlain;
        return true;
    }
    int64_t llValue = 0;
    if (!boost::conversion::try_lexical_convert(strText, llValue))
        return false;
    llDeviceId = llValue;
    return true;
}

bool ReadHostId(const std::string& strCode, int64_t& llDeviceId)
{
    const size_t nEnd = strCode.find('$');
    return ReadDeviceId(nEnd == std::string::npos ? strCode : strCode.substr(0, nEnd), llDeviceId);
}

} // namespace ResourceCode
} // namespace AlarmHostUI
