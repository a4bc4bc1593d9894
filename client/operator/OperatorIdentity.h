#pragma once
#include <QString>
#include <QStringList>

namespace AlarmHostClient {

// Who sits at this console: the name shown in the window and written with what the operator
// does, and the account the console runs under, whose user and groups decide the operator's
// rights. A name given on the command line changes what is shown, never what is allowed.
class OperatorIdentity
{
public:
    OperatorIdentity() = default;
    OperatorIdentity(const QString& strName, const QString& strAccount, const QStringList& listGroups);

    // The account of this process; strName, when not empty, is the name shown instead of it.
    static OperatorIdentity FromSystem(const QString& strName = QString());

    // The shown name: the given one, else the account.
    QString Name() const { return m_strName.isEmpty() ? m_strAccount : m_strName; }
    QString Account() const { return m_strAccount; }
    QStringList Groups() const { return m_listGroups; }

    // The identity the client runs as, for the parts of it that record who did something.
    // Until the client sets one: this process's account.
    static OperatorIdentity Current();
    static void SetCurrent(const OperatorIdentity& identity);

private:
    QString m_strName;
    QString m_strAccount;
    QStringList m_listGroups;
};

} // namespace AlarmHostClient
