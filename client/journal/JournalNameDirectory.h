#pragma once
#include <memory>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace DeviceFuncLogical { class IAlarmHostFunction; }
namespace KelvoLogic { class IDeviceManager; }

namespace AlarmHostClient {

// The names of hosts, zones and subsystems as the devices gave them, looked up by the writer.
// Built on the GUI thread (where the services are called) and then shared read-only.
class JournalNameDirectory
{
public:
    static std::shared_ptr<const JournalNameDirectory> Build(KelvoLogic::IDeviceManager* pRegistry,
                                                             DeviceFuncLogical::IAlarmHostFunction* pService);

    bool HasHost(qint64 llHost) const { return m_hashHosts.contains(llHost); }
    QString HostName(qint64 llHost) const;
    QString ZoneName(qint64 llHost, int nZone) const;
    QString SubSystemName(qint64 llHost, int nSubSystem) const;
    // -1 when the zone is in no subsystem.
    int SubSystemOfZone(qint64 llHost, int nZone) const;
    // Every alarm host, by id, with its name.
    QList<QPair<qint64, QString>> Hosts() const;

private:
    struct Host
    {
        QString strName;
        QHash<int, QString> hashZones;
        QHash<int, QString> hashSubSystems;
        QHash<int, int> hashZoneSubSystem;
    };
    QHash<qint64, Host> m_hashHosts;
};

} // namespace AlarmHostClient
