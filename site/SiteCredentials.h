#pragma once
// The account a program logs in to the broker with. Read from a file only its owner can read, or
// from the environment; the password is never part of a message.
#include <QByteArray>
#include <QString>

namespace AlarmSite {

class SiteCredentials
{
public:
    QByteArray user;
    QByteArray password;

    bool IsEmpty() const { return user.isEmpty() && password.isEmpty(); }

    // "user=NAME" and "password=SECRET" lines; '#' starts a comment. The file must be a regular
    // file of its user, mode 0600 or stricter. False with a fault that names the file only.
    bool ReadFile(const QString& strPath, QString& strError);
    // ALARMHOST_SITE_USER and ALARMHOST_SITE_PASSWORD.
    void ReadEnvironment();
    // Overwrites what it held.
    void Clear();
};

} // namespace AlarmSite
