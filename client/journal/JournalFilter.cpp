/*
 * Builds an SQL condition with placeholders from the fields that are set, and compares filters so
 * that the model can skip a reload when nothing changed.
 */
#include "JournalFilter.h"
#include <QStringList>

namespace AlarmHostClient {

bool JournalFilter::operator==(const JournalFilter& other) const
{
    return llHostId == other.llHostId && nKind == other.nKind && llFromMs == other.llFromMs
        && llToMs == other.llToMs && strText == other.strText;
}

QString JournalFilter::Condition(bool bServer, QVariantList& listBinds) const
{
    // Each condition and its value are added together, which keeps the placeholders and binds in
    // step. listBinds is appended to and not cleared, so values already in it stay in front.
    QStringList listParts;
    if (llHostId != 0) {
        listParts << QStringLiteral("host_id = ?");
        listBinds << llHostId;
    }
    if (nKind != 0) {
        listParts << QStringLiteral("kind = ?");
        listBinds << nKind;
    }
    if (llFromMs != 0) {
        listParts << QStringLiteral("time_utc >= ?");
        listBinds << llFromMs;
    }
    if (llToMs != 0) {
        listParts << QStringLiteral("time_utc <= ?");
        listBinds << llToMs;
    }
    if (!strText.isEmpty()) {
        // The search text is matched literally: its own % and _ are escaped. SQLite's LIKE
        // ignores case for ASCII letters, the server's ILIKE for all.
        QString strPattern = strText;
        // The backslash must be doubled first; done later, it would also double the ones added for
        // % and _. A search for 50%_a becomes %50\%\_a% once wrapped.
        strPattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
        strPattern = QLatin1Char('%') + strPattern + QLatin1Char('%');
        const QString strLike = bServer ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
        QStringList listColumns;
        // Each column has its own placeholder, so the same pattern is bound five times.
        for (const char* pColumn : {"text", "host_name", "zone_name", "subsystem_name", "state_text"}) {
            listColumns << QStringLiteral("%1 %2 ? ESCAPE '\\'").arg(QLatin1String(pColumn), strLike);
            listBinds << strPattern;
        }
        // AND binds tighter than OR, so without the parentheses the other conditions would apply
        // to one column only.
        listParts << QLatin1Char('(') + listColumns.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    return listParts.isEmpty() ? QStringLiteral("1=1") : listParts.join(QStringLiteral(" AND "));
}

} // namespace AlarmHostClient
