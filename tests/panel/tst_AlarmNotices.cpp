// The names of the page's notices: read from the registry once for a burst, and the one-line
// alarm notice of a zone.
#include <QTranslator>
#include <QtTest>
#include "PanelFixture.h"
#include "panel/AlarmNotices.h"

using namespace PanelTest;
using AlarmHostUI::AlarmNotices;

namespace {

using SubSystems = std::map<int, DeviceFuncLogical::SubSystemInfo>;

// The alarm texts in another word order, as a translation may have them.
class ReorderingTranslator : public QTranslator
{
public:
    QString translate(const char* pContext, const char* pSource, const char*, int) const override
    {
        if (QByteArray(pContext) != "AlarmHostUI::AlarmHostDfcAreaWidget")
            return QString();
        if (QByteArray(pSource) == "Alarm on host %1, subsystem %2, zone %3")
            return QStringLiteral("Zone %3 (%2) of %1 in alarm");
        if (QByteArray(pSource) == "Alarm on host %1, zone %2")
            return QStringLiteral("Zone %2 of %1 in alarm, %2!");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestAlarmNotices : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_pSim.reset(new AlarmSim::Simulation(PanelScenario()));
        m_bBurst = false;
        m_pNotices.reset(new AlarmNotices([this]() { return m_bBurst; }));
        m_pNotices->SetServices(m_pSim->DeviceManager(), m_pSim->AlarmHost());
    }
    void cleanup()
    {
        m_pNotices.reset();
        m_pSim.reset();
    }

    void alarmLine_data();
    void alarmLine();
    void translatedWordOrder();
    void names();
    void readOncePerBurst();
    void keptWhileTheBurstGoesOn();

private:
    std::unique_ptr<AlarmSim::Simulation> m_pSim;
    std::unique_ptr<AlarmNotices> m_pNotices;
    bool m_bBurst = false;
};

void TestAlarmNotices::alarmLine_data()
{
    QTest::addColumn<qlonglong>("host");
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("held");       // the caller holds the host's subsystems
    QTest::addColumn<bool>("infoFails");  // the registry has no record of the host
    QTest::addColumn<QString>("line");
    QTest::newRow("zone of a subsystem") << qlonglong(kHost) << 3 << true << false
                                         << "Alarm on host Main, subsystem Store, zone Lab";
    QTest::newRow("two subsystems: the first by number") << qlonglong(kHost) << 2 << true << false
                                                         << "Alarm on host Main, subsystem Hall, zone Window";
    QTest::newRow("free zone") << qlonglong(kHost) << 4 << true << false << "Alarm on host Main, zone Yard";
    QTest::newRow("number no channel has") << qlonglong(kHost) << 70000 << true << false
                                           << "Alarm on host Main, zone 70000";
    QTest::newRow("another host's subsystems asked for") << qlonglong(kHostForce) << 1 << false << false
                                                         << "Alarm on host Host 102, subsystem Yard, zone Front";
    QTest::newRow("host without a record") << qlonglong(kHost) << 4 << false << true
                                           << "Alarm on host 101, subsystem Hall, zone 4";
}

void TestAlarmNotices::alarmLine()
{
    QFETCH(qlonglong, host);
    QFETCH(int, zone);
    QFETCH(bool, held);
    QFETCH(bool, infoFails);
    QFETCH(QString, line);
    m_pSim->SetDeviceInfoFails(host, infoFails);
    // Held records win over the service's: here they put zone 4 into Hall.
    SubSystems mapHeld;
    m_pSim->AlarmHost()->GetSubSystems(Text(host), mapHeld);
    if (infoFails)
        mapHeld[1].vecZones.push_back(Code(host, 4));
    m_pSim->Log().Clear();
    QCOMPARE(m_pNotices->AlarmLine(host, zone, held || infoFails ? &mapHeld : nullptr), line);
    QCOMPARE(m_pSim->Log().Count("GetSubSystems"), held || infoFails ? 0 : 1);
}

void TestAlarmNotices::translatedWordOrder()
{
    ReorderingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    SubSystems mapHeld;
    m_pSim->AlarmHost()->GetSubSystems(Text(kHost), mapHeld);
    const QString strInSubSystem = m_pNotices->AlarmLine(kHost, 1, &mapHeld);
    const QString strFree = m_pNotices->AlarmLine(kHost, 4, &mapHeld);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(strInSubSystem, QStringLiteral("Zone Door (Hall) of Main in alarm"));
    QCOMPARE(strFree, QStringLiteral("Zone Yard of Main in alarm, Yard!"));
}

void TestAlarmNotices::names()
{
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
    QCOMPARE(m_pNotices->HostShownName(kHost), QStringLiteral("Main"));
    QVERIFY(m_pNotices->ZoneName(kHost, 5));
    QCOMPARE(*m_pNotices->ZoneName(kHost, 5), std::string("Gate"));
    QVERIFY(!m_pNotices->ZoneName(kHost, 7));
    QVERIFY(!m_pNotices->ZoneName(kHost, -1));
    // Unknown to the registry: no names, the id shown.
    QCOMPARE(m_pNotices->HostName(999), std::string());
    QCOMPARE(m_pNotices->HostShownName(999), QStringLiteral("999"));
    QVERIFY(!m_pNotices->ZoneName(999, 1));
}

// One registry read serves a burst; Forget and the end of the burst read afresh.
void TestAlarmNotices::readOncePerBurst()
{
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
    m_pSim->SetDeviceInfoFails(kHost, true);
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
    QVERIFY(m_pNotices->ZoneName(kHost, 1));
    m_pNotices->Forget();
    QCOMPARE(m_pNotices->HostName(kHost), std::string());
    m_pSim->SetDeviceInfoFails(kHost, false);
    QTest::qWait(int(AlarmNotices::NAMES_MIN_MS) + 100);
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
}

// While events of the burst wait, the names stay up to a second.
void TestAlarmNotices::keptWhileTheBurstGoesOn()
{
    m_bBurst = true;
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
    m_pSim->SetDeviceInfoFails(kHost, true);
    QTest::qWait(int(AlarmNotices::NAMES_MIN_MS) + 150);
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
    QTRY_COMPARE_WITH_TIMEOUT(m_pNotices->HostName(kHost), std::string(), int(AlarmNotices::NAMES_MAX_MS) + 500);
}

QTEST_MAIN(TestAlarmNotices)
#include "tst_AlarmNotices.moc"
