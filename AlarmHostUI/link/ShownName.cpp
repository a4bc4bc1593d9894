/*
 * Prepares device names for display and fills text patterns with them. The two decoders and
 * ToolTip pass each name through Plain, while Fill inserts its arguments as given, so a name must
 * be plain before it gets there.
 */
#include "link/ShownName.h"
#include <algorithm>

namespace AlarmHostUI {
namespace ShownName {

namespace {
bool IsBidiControl(ushort uCode)
{
    // Both ranges fit in one UTF-16 unit, so testing unit by unit is enough and surrogate halves
    // never match.
    return (uCode >= 0x202A && uCode <= 0x202E) || (uCode >= 0x2066 && uCode <= 0x2069);
}
} // namespace

QString Plain(const QString& strName)
{
    // Most names carry no such control: those are handed back without a copy.
    if (std::none_of(strName.begin(), strName.end(), [](QChar ch) { return IsBidiControl(ch.unicode()); }))
        return strName;
    QString strShown;
    strShown.reserve(strName.size());
    for (const QChar ch : strName) {
        if (!IsBidiControl(ch.unicode()))
            strShown.append(ch);
    }
    return strShown;
}

QString FromUtf8(const std::string& strName)
{
    return Plain(QString::fromUtf8(strName.c_str(), static_cast<int>(strName.size())));
}

QString FromLocal8Bit(const std::string& strName)
{
    return Plain(QString::fromLocal8Bit(strName.c_str(), static_cast<int>(strName.size())));
}

QString ToolTip(const QString& strName)
{
    const QString strShown = Plain(strName);
    // Tested after Plain, so a name made only of controls gets no tool tip either.
    if (strShown.isEmpty())
        return QString();
    // Rich text, so that a name which looks like markup still shows as it is.
    return QStringLiteral("<p style='white-space:pre'>") + strShown.toHtmlEscaped() + QStringLiteral("</p>");
}

QString Fill(const QString& strPattern, const QStringList& listArgs)
{
    QString strText;
    for (int i = 0; i < strPattern.size(); ++i) {
        const QChar c = strPattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < strPattern.size() && strPattern.at(i + 1).isDigit()) {
            const int nArg = strPattern.at(i + 1).digitValue();
            // One digit is read, so "%10" is argument 1 followed by "0". "%0", or "%3" with two
            // arguments, stays as text.
            if (nArg >= 1 && nArg <= listArgs.size()) {
                strText += listArgs.at(nArg - 1);
                ++i;
                continue;
            }
        }
        strText += c;
    }
    return strText;
}

} // namespace ShownName
} // namespace AlarmHostUI
