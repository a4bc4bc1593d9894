/*
 * Works out who runs this process from the system's user and group records, and keeps one identity
 * for the whole process behind a mutex. FromSystem reads the records on each call, while Current
 * does so only on first use, and not at all if SetCurrent came earlier.
 */
#include "OperatorIdentity.h"
#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>
#endif

namespace AlarmHostClient {

namespace {

QMutex s_mutex;
bool s_bCurrentSet = false;
OperatorIdentity s_current;

QString SystemAccount(QStringList& listGroups)
{
#ifdef Q_OS_UNIX
    QString strAccount;
    if (const passwd* pUser = getpwuid(geteuid()))
        strAccount = QString::fromLocal8Bit(pUser->pw_name);
    // The call with size 0 only asks how many groups there are. The extra element keeps the buffer
    // from being empty: with 3 groups it starts at 4 and is cut to the 3 received.
    const int nCount = getgroups(0, nullptr);
    std::vector<gid_t> vecGroups(static_cast<size_t>(nCount > 0 ? nCount : 0) + 1);
    const int nGot = getgroups(nCount, vecGroups.data());
    vecGroups.resize(static_cast<size_t>(nGot > 0 ? nGot : 0));
    // getgroups may leave out the effective group, so it is added here; the check for names
    // already listed drops the repeat.
    vecGroups.push_back(getegid());
    for (gid_t gid : vecGroups) {
        // A group id without a record is skipped, as rights are compared by name.
        if (const group* pGroup = getgrgid(gid)) {
            const QString strGroup = QString::fromLocal8Bit(pGroup->gr_name);
            if (!listGroups.contains(strGroup))
                listGroups.append(strGroup);
        }
    }
    if (!strAccount.isEmpty())
        return strAccount;
#endif
    const QString strUser = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return strUser.isEmpty() ? QStringLiteral("unknown") : strUser;
}

} // namespace

OperatorIdentity::OperatorIdentity(const QString& strName, const QString& strAccount, const QStringList& listGroups)
    : m_strName(strName.trimmed()), m_strAccount(strAccount), m_listGroups(listGroups)
{
}

OperatorIdentity OperatorIdentity::FromSystem(const QString& strName)
{
    QStringList listGroups;
    const QString strAccount = SystemAccount(listGroups);
    return OperatorIdentity(strName, strAccount, listGroups);
}

OperatorIdentity OperatorIdentity::Current()
{
    // Held while the account is read, so that two first callers do not both fill s_current.
    QMutexLocker lock(&s_mutex);
    if (!s_bCurrentSet) {
        s_current = FromSystem();
        s_bCurrentSet = true;
    }
    return s_current;
}

void OperatorIdentity::SetCurrent(const OperatorIdentity& identity)
{
    QMutexLocker lock(&s_mutex);
    s_current = identity;
    s_bCurrentSet = true;
}

} // namespace AlarmHostClient
