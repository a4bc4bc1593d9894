#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

namespace AlarmHostClient {

class OperatorIdentity;

// Who may command the devices (arm, disarm, bypass, isolate, cancel and restore alarms, manage
// subsystems, switch outputs) and who may only view and acknowledge. Read from the settings
// file, group "Operators":
//
//   Command=alice, @alarm-operators     accounts, and groups after "@", that may command
//   ViewOnly=trainee, @guests           accounts and groups that may only view and acknowledge
//
// A named account decides before its groups; at the same level, view-only wins. An account
// that no entry names may command when Command lists nobody (no settings: everyone, as a
// console always did), else it may only view.
class OperatorRights
{
public:
    OperatorRights() = default;
    OperatorRights(const QStringList& listCommand, const QStringList& listViewOnly);

    // From the file's "Operators" group; a missing file or group gives everyone the command.
    static OperatorRights FromSettings(const QString& strSettingsFile);

    bool MayCommand(const OperatorIdentity& identity) const;
    // True when any entry is set: the client then shows what the operator may do.
    bool IsRestricted() const;

private:
    struct Entries
    {
        QSet<QString> setAccounts;
        QSet<QString> setGroups;
        bool IsEmpty() const { return setAccounts.isEmpty() && setGroups.isEmpty(); }
    };
    static Entries Parse(const QStringList& listEntries);
    static bool AnyGroup(const QSet<QString>& setGroups, const QStringList& listGroups);

    Entries m_command;
    Entries m_viewOnly;
};

} // namespace AlarmHostClient
