/*
 * Decides from the Command and ViewOnly lists in the settings whether an operator may send
 * commands. Parse sorts each list into accounts and groups, an entry with a leading @ being a
 * group. MayCommand then asks about the account before the groups, and view-only before command at
 * both levels, so the first match settles it.
 */
#include "OperatorRights.h"
#include <QVariant>
#include "OperatorIdentity.h"
#include "UICommonMdl/CIniFile.h"

namespace AlarmHostClient {

namespace {

// A value with commas reads as a list, one without as a single text.
QStringList ReadList(const UICommonMdl::CIniFile& ini, const QString& strKey)
{
    const QVariant value = ini.ReadValue(QStringLiteral("Operators"), strKey);
    QStringList listParts;
    const bool bList = value.type() == QVariant::StringList || value.type() == QVariant::List;
    const QStringList listRaw = bList ? value.toStringList() : QStringList{value.toString()};
    // Split again even when a list was read, so both forms end alike: the single text
    // "desk1,@guards" gives two entries.
    for (const QString& strRaw : listRaw)
        listParts.append(strRaw.split(QLatin1Char(',')));
    return listParts;
}

} // namespace

OperatorRights::OperatorRights(const QStringList& listCommand, const QStringList& listViewOnly)
    : m_command(Parse(listCommand)), m_viewOnly(Parse(listViewOnly))
{
}

OperatorRights OperatorRights::FromSettings(const QString& strSettingsFile)
{
    const UICommonMdl::CIniFile ini(strSettingsFile);
    return OperatorRights(ReadList(ini, QStringLiteral("Command")), ReadList(ini, QStringLiteral("ViewOnly")));
}

OperatorRights::Entries OperatorRights::Parse(const QStringList& listEntries)
{
    Entries entries;
    for (const QString& strEntry : listEntries) {
        const QString strName = strEntry.trimmed();
        // "@guards" is stored as the group "guards". A lone "@" and an empty entry are dropped, so
        // an empty value adds nothing to either set.
        if (strName.startsWith(QLatin1Char('@'))) {
            if (strName.size() > 1)
                entries.setGroups.insert(strName.mid(1).trimmed());
        } else if (!strName.isEmpty()) {
            entries.setAccounts.insert(strName);
        }
    }
    return entries;
}

bool OperatorRights::AnyGroup(const QSet<QString>& setGroups, const QStringList& listGroups)
{
    for (const QString& strGroup : listGroups)
        if (setGroups.contains(strGroup))
            return true;
    return false;
}

bool OperatorRights::MayCommand(const OperatorIdentity& identity) const
{
    const QString strAccount = identity.Account();
    if (m_viewOnly.setAccounts.contains(strAccount))
        return false;
    if (m_command.setAccounts.contains(strAccount))
        return true;
    // Groups matter only when neither list names the account. An account under Command has passed
    // above even if its group is under ViewOnly, while one with a group in each list is refused
    // here.
    if (AnyGroup(m_viewOnly.setGroups, identity.Groups()))
        return false;
    if (AnyGroup(m_command.setGroups, identity.Groups()))
        return true;
    // Reached when nothing matched: without Command entries everyone else may command, but a
    // single entry there shuts out all who are not listed.
    return m_command.IsEmpty();
}

bool OperatorRights::IsRestricted() const
{
    // A ViewOnly list alone already counts as a restriction, though MayCommand still lets unlisted
    // operators through then.
    return !m_command.IsEmpty() || !m_viewOnly.IsEmpty();
}

} // namespace AlarmHostClient
