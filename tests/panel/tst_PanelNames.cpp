// Device names on every surface of the page: shown once escaped, with the bidirectional
// embedding, override and isolate controls taken out.
#include <QLabel>
#include <QTextDocument>
#include <QtTest>
#include "LmGUI/LmMessageNotify.h"
#include "PanelFixture.h"
#include "dialogs/AlarmHostState.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/SubSystemWidget.h"
#include "tiles/TileLook.h"

using namespace PanelTest;
using namespace AlarmHostUI;

namespace {

const int64_t kNamed = 301;
// Each name carries every control of the two ranges; "&" and markup must show as they are.
const QString kControls = QString::fromUtf8("\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069");
const QString kHostName = QString::fromUtf8("Tom & Jerry \u202E<b>1</b>\u2069");
const QString kZoneName = QString::fromUtf8("Door\u202Egpj.exe\u202C");
const QString kSubSystemName = QString::fromUtf8("Hall\u2067 & \u2069B");

QString Plain(QString str)
{
    for (QChar ch : kControls)
        str.remove(ch);
    return str;
}

// What a tool tip shows: rich text rendered, plain text as it is.
QString ShownTip(const QString& strTip)
{
    if (!Qt::mightBeRichText(strTip))
        return strTip;
    QTextDocument doc;
    doc.setHtml(strTip);
    return doc.toPlainText();
}

AlarmSim::Scenario NamedScenario()
{
    AlarmSim::Scenario scenario = PanelScenario();
    AlarmSim::HostDef host = Host(kNamed, 1, "PX1101");
    host.strName = kHostName;
    host.listZones = {Zone(1, kZoneName), Zone(2, "Inner")};
    host.listSubSystems = {SubSystem(1, kSubSystemName, {2})};
    scenario.listHosts.append(host);
    return scenario;
}

} // namespace

class TestPanelNames : public QObject
{
    Q_OBJECT
private slots:
    void shownNeutral_data();
    void shownNeutral();
};

void TestPanelNames::shownNeutral_data()
{
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zone tile label") << "zone label" << Plain(kZoneName);
    QTest::newRow("zone tile tool tip") << "zone tip" << Plain(kZoneName);
    QTest::newRow("subsystem tile label") << "subsystem label" << Plain(kSubSystemName);
    QTest::newRow("subsystem tile tool tip") << "subsystem tip" << Plain(kSubSystemName);
    QTest::newRow("host node") << "host node" << Plain(kHostName);
    QTest::newRow("host node tool tip") << "host tip" << Plain(kHostName);
    QTest::newRow("subsystem node") << "subsystem node" << Plain(kSubSystemName);
    QTest::newRow("zone result notification") << "zone notification" << Plain(kZoneName);
    QTest::newRow("host result notification") << "host notification" << Plain(kHostName);
    QTest::newRow("status dialog") << "status dialog" << Plain(kHostName);
}

void TestPanelNames::shownNeutral()
{
    QFETCH(QString, surface);
    QFETCH(QString, expected);
    Fixture f(NamedScenario());
    f.Open(kNamed);
    QTRY_VERIFY(f.SubSystemTile(1) && f.ZoneTile(Code(kNamed, 1)));

    QString strShown;
    bool bWhole = true;   // the surface shows the name alone; else the name is part of a text
    if (surface == "zone label") {
        // The label may show the name elided; the whole name is what it elides.
        strShown = TileLook::WholeName(f.ZoneTile(Code(kNamed, 1))->findChild<QLabel*>("labelDfcArea"));
    } else if (surface == "zone tip") {
        strShown = ShownTip(f.ZoneTile(Code(kNamed, 1))->findChild<QLabel*>("iconlabel")->toolTip());
        bWhole = false;   // "name: state"
    } else if (surface == "subsystem label") {
        strShown = TileLook::WholeName(f.SubSystemTile(1)->findChild<QLabel*>("m_labelName"));
    } else if (surface == "subsystem tip") {
        strShown = ShownTip(f.SubSystemTile(1)->findChild<QLabel*>("labelSystem")->toolTip());
        bWhole = false;
    } else if (surface == "host node") {
        strShown = f.HostIndex(kNamed).data(Qt::DisplayRole).toString();
    } else if (surface == "host tip") {
        strShown = ShownTip(f.HostIndex(kNamed).data(Qt::ToolTipRole).toString());
    } else if (surface == "subsystem node") {
        strShown = f.SubSystemIndex(kNamed, 1).data(Qt::DisplayRole).toString();
    } else if (surface == "zone notification" || surface == "host notification") {
        const bool bZone = surface == "zone notification";
        LmSingleton<LmMessageNotify>::Instance()->Clear();
        // An arm result for the zone or for the host, as the device answers it.
        f.sim->Post(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, bZone ? Code(kNamed, 1) : Text(kNamed), 0, 1,
                          bZone ? 2 : 1));
        QTRY_COMPARE(LmSingleton<LmMessageNotify>::Instance()->Count(), 1);
        strShown = LmSingleton<LmMessageNotify>::Instance()->Texts().value(0);
        bWhole = false;
    } else if (surface == "status dialog") {
        AlarmHostState dlg(2, nullptr);
        HostStateInfo info;
        info.strName = kHostName.toStdString();
        dlg.SetHostInfo(info);
        strShown = dlg.findChild<QLabel*>("m_labelHostName")->text();
    } else {
        QFAIL(qPrintable("unknown surface " + surface));
    }

    if (bWhole)
        QCOMPARE(strShown, expected);
    else
        QVERIFY2(strShown.contains(expected), qPrintable(strShown));
    for (QChar ch : kControls)
        QVERIFY2(!strShown.contains(ch), qPrintable(QString::number(ch.unicode(), 16)));
}

QTEST_MAIN(TestPanelNames)
#include "tst_PanelNames.moc"
