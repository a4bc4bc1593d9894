#pragma once
#include <QString>

namespace AlarmHostClient {

// Where the client keeps what it writes: its settings (SystemConfig.ini) and its data (the
// journal). Never below the installation prefix:
// - --config DIR: both in DIR;
// - a built tree that has a config/ folder beside the executable: both there, as before;
// - otherwise the user's folders, QStandardPaths' AppConfigLocation and AppDataLocation
//   (~/.config/alarmhost-client and ~/.local/share/alarmhost-client on Linux).
class UserFolders
{
public:
    // strConfigOption: the --config folder, empty when not given.
    static UserFolders For(const QString& strConfigOption);

    QString SettingsDir() const { return m_strSettingsDir; }
    QString DataDir() const { return m_strDataDir; }

    // Makes both folders when they are missing; false with the fault when one cannot be made.
    bool Make(QString& strError) const;

    // The config/ folder beside the executable of a built tree (the folder it was built into),
    // empty for an installed client.
    static QString BuiltTreeConfigDir();

private:
    QString m_strSettingsDir;
    QString m_strDataDir;
};

} // namespace AlarmHostClient
