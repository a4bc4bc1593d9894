// Scenario files: the built-in one loads; faulty ones are refused whole, with one message
// naming the file, the place and the fault.
#include <QtTest>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "Scenario.h"

using namespace AlarmSim;

// Checks the scenario loader from both sides: text that must load and fill the right fields, and
// text that must be refused with one exact message. refused_data() supplies faulty texts with a
// pattern for the message, and refused() runs one row at a time against a Scenario that already
// holds something, so partial writes show. The accepted texts come from the built-in scenario,
// from a temporary file and from the example in the format's documentation, which takes in both
// LoadScenarioJson and LoadScenarioFile.
class TestSimScenario : public QObject
{
    Q_OBJECT

private slots:
    void defaultScenario();
    void refused_data();
    void refused();
    void fullFileLoads();
    void missingFile();
    void documentedExampleLoads();
};

// Group and host counts are checked as ranges, so the built-in scenario may grow a little; the
// numbers of offline hosts and of hosts with late subsystem data are exact and must stay at one.
void TestSimScenario::defaultScenario()
{
    Scenario scenario;
    QString strError;
    QVERIFY2(LoadScenarioJson(DefaultScenarioJson(), "built-in", scenario, strError), qPrintable(strError));
    QVERIFY(scenario.listGroups.size() >= 2 && scenario.listGroups.size() <= 3);
    QVERIFY(scenario.listHosts.size() >= 4 && scenario.listHosts.size() <= 5);
    QStringList listModels;
    int nOffline = 0;
    int nZones = 0;
    int nInactive = 0;
    int nOutputs = 0;
    int nVideo = 0;
    for (const HostDef& host : scenario.listHosts) {
        listModels << host.strModel;
        nOffline += host.bOnline ? 0 : 1;
        nZones += host.listZones.size();
        nOutputs += host.listAlarmOuts.size();
        nVideo += host.listVideo.size();
        for (const SubSystemDef& sub : host.listSubSystems)
            nInactive += sub.bActivated ? 0 : 1;
    }
    QVERIFY(listModels.contains("PX1101"));
    QVERIFY(listModels.contains("PX1302"));
    QVERIFY(listModels.contains("PX1404"));
    QCOMPARE(nOffline, 1);
    QVERIFY(nZones >= 20);
    QVERIFY(nInactive >= 1);
    QVERIFY(nOutputs > 0 && nVideo > 0);
    // Late data is set per host in behaviour.mapHosts, not in HostDef, hence the second loop. A
    // delay counts from 2000 ms up: 1999 would add nothing.
    int nLate = 0;
    for (const HostBehaviour& behaviour : scenario.behaviour.mapHosts)
        nLate += behaviour.nLateSubSystemsMs >= 2000 ? 1 : 0;
    QCOMPARE(nLate, 1);
    // One device must be of type 1 and belong to a group; a type 1 device whose llGroupId is 0
    // does not satisfy this.
    bool bCamera = false;
    for (const DeviceDef& device : scenario.listDevices)
        bCamera = bCamera || (device.nType == 1 && device.llGroupId != 0);
    QVERIFY(bCamera);
    QVERIFY(!scenario.listTimeline.isEmpty());
    // first() needs a non-empty list, which the check above guarantees because a failed QVERIFY
    // returns. As the loader sorts by time, this is the earliest entry, not just the first one
    // written.
    QCOMPARE(scenario.listTimeline.first().nWhat, int(HAPPEN_ALARM));
    QVERIFY(scenario.listTimeline.first().nAtMs >= 3000 && scenario.listTimeline.first().nAtMs <= 10000);

    // DefaultScenario() goes through the same loader.
    QCOMPARE(DefaultScenario().listHosts.size(), scenario.listHosts.size());
}

// A path in a message counts list entries from 0, so hosts[1] is the second host. Patterns are
// anchored at both ends, so extra text or a second message fails the row.
void TestSimScenario::refused_data()
{
    // QFETCH in refused() finds the columns by these names and types, so a change here must be
    // made there too.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("strMessage");   // a regular expression for the whole message

    // A fragment without outer braces, which the timeline rows wrap in "{" and the rest of their
    // text. It gives them host 1001 with zones 1 and 2, so that the timeline entry is the sole
    // fault.
    const QByteArray host = R"("hosts": [{"id": 1001, "name": "A", "zones": [{"number": 1}, {"number": 2}]}])";
    QTest::newRow("not JSON") << QByteArray("{\n  \"hosts\": [\n}")
                              << R"(^t\.json: line 3, column \d+: not valid JSON: .+$)";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << R"(^t\.json: top level: expected an object$)";
    QTest::newRow("wrong type") << QByteArray(R"({"hosts": [{"id": 1001, "name": 5}]})")
                                << R"(^t\.json: hosts\[0\]\.name: expected a string$)";
    // 1e20 lies above the largest signed 64-bit value, about 9.22e18, so it is turned down as no
    // integer before a range can be quoted.
    QTest::newRow("id beyond 64 bits") << QByteArray(R"({"hosts": [{"id": 1e20, "name": "h"}]})")
                                      << R"(^t\.json: hosts\[0\]\.id: expected an integer$)";
    // One more than the upper limit 9999999999999. It fits easily into 64 bits, so this row
    // reaches the range check that 1e20 does not.
    QTest::newRow("id beyond the simulator's keys") << QByteArray(R"({"hosts": [{"id": 10000000000000, "name": "h"}]})")
                                                    << R"(^t\.json: hosts\[0\]\.id: 10000000000000 is out of range 1\.\.9999999999999$)";
    QTest::newRow("fraction for an id") << QByteArray(R"({"hosts": [{"id": 10.5, "name": "A"}]})")
                                        << R"(^t\.json: hosts\[0\]\.id: expected an integer$)";
    // The place named is the entry in the subsystem's list, zones[1] with value 9, since the host
    // defines just zone 1.
    QTest::newRow("unknown zone in subsystem")
        << QByteArray(R"({"hosts": [{"id": 1001, "name": "A", "zones": [{"number": 1}],
                         "subsystems": [{"number": 1, "zones": [1, 9]}]}]})")
        << R"(^t\.json: hosts\[0\]\.subsystems\[0\]\.zones\[1\]: unknown zone 9$)";
    QTest::newRow("unknown host in timeline")
        << QByteArray("{" + host + R"(, "timeline": [{"atMs": 10, "what": "alarm", "host": 1999, "zone": 1}]})")
        << R"(^t\.json: timeline\[0\]\.host: unknown host 1999$)";
    QTest::newRow("unknown zone in timeline")
        << QByteArray("{" + host + R"(, "timeline": [{"atMs": 10, "what": "alarm", "host": 1001, "zone": 3}]})")
        << R"(^t\.json: timeline\[0\]\.zone: unknown zone 3 of host 1001$)";
    // Hosts and devices share one set of ids: the host already holds 1001, so the device is
    // reported as the repeat.
    QTest::newRow("repeated device id")
        << QByteArray(R"({"hosts": [{"id": 1001, "name": "A"}], "devices": [{"id": 1001, "name": "Cam"}]})")
        << R"(^t\.json: devices\[0\]\.id: repeated device id 1001$)";
    // The second occurrence is the one blamed, and numbers are compared within one host: hosts[1]
    // holds both 4s.
    QTest::newRow("repeated zone number")
        << QByteArray(R"({"hosts": [{"id": 1001, "name": "A"}, {"id": 1002, "name": "B", "zones": [{"number": 4}, {"number": 4}]}]})")
        << R"(^t\.json: hosts\[1\]\.zones\[1\]\.number: repeated zone number 4$)";
    QTest::newRow("repeated subsystem number")
        << QByteArray(R"({"hosts": [{"id": 1001, "name": "A", "subsystems": [{"number": 2}, {"number": 2}]}]})")
        << R"(^t\.json: hosts\[0\]\.subsystems\[1\]\.number: repeated subsystem number 2$)";
    QTest::newRow("repeated output index")
        << QByteArray(R"({"hosts": [{"id": 1001, "name": "A", "alarmOutputs": [{"index": 0}, {"index": 0}]}]})")
        << R"(^t\.json: hosts\[0\]\.alarmOutputs\[1\]\.index: repeated output index 0$)";
    QTest::newRow("repeated group id") << QByteArray(R"({"groups": [{"id": 1, "name": "G"}, {"id": 1, "name": "H"}]})")
                                       << R"(^t\.json: groups\[1\]\.id: repeated group id 1$)";
    QTest::newRow("unknown group") << QByteArray(R"({"hosts": [{"id": 1001, "name": "A", "group": 7}]})")
                                   << R"(^t\.json: hosts\[0\]\.group: unknown group 7$)";
    // Ignoring an unknown key would load this host with its online setting silently left at the
    // default.
    QTest::newRow("misspelt field") << QByteArray(R"({"hosts": [{"id": 1001, "name": "A", "onlin": false}]})")
                                    << R"(^t\.json: hosts\[0\]\.onlin: unknown field$)";
    QTest::newRow("unknown refusal") << QByteArray(R"({"hosts": [{"id": 1001, "name": "A", "refuse": ["explode"]}]})")
                                     << R"(^t\.json: hosts\[0\]\.refuse\[0\]: unknown operation "explode"$)";
    // Group 1 has no parent and is sound. Following parents from group 2 gives 2, 3, 2, and the
    // message is placed at groups[1], where the ring is first met in file order.
    QTest::newRow("group parents in a ring")
        << QByteArray(R"({"groups": [{"id": 1, "name": "G"}, {"id": 2, "name": "H", "parent": 3},
                         {"id": 3, "name": "I", "parent": 2}], "hosts": [{"id": 1001, "name": "A", "group": 2}]})")
        << R"(^t\.json: groups\[1\]\.parent: group parents form a cycle 2 -> 3 -> 2$)";
    // Group 4 leads into the ring without being part of it: 4, 5, 6, 7, 5. The message must
    // therefore start at 5 and point to groups[1], not to groups[0] where the walk can begin.
    QTest::newRow("group under a ring of parents")
        << QByteArray(R"({"groups": [{"id": 4, "name": "G", "parent": 5}, {"id": 5, "name": "H", "parent": 6},
                         {"id": 6, "name": "I", "parent": 7}, {"id": 7, "name": "J", "parent": 5}]})")
        << R"(^t\.json: groups\[1\]\.parent: group parents form a cycle 5 -> 6 -> 7 -> 5$)";
    // A JSON object built by a plain parse holds one value per key, so a repeat has to be noticed
    // in the text itself.
    QTest::newRow("repeated key at the top")
        << QByteArray(R"({"name": "a", "hosts": [], "name": "b"})") << R"(^t\.json: name: repeated field$)";
    QTest::newRow("repeated key in a host")
        << QByteArray(R"({"hosts": [{"id": 1001, "name": "A"}, {"id": 1002, "name": "B", "id": 1003}]})")
        << R"(^t\.json: hosts\[1\]\.id: repeated field$)";
    QTest::newRow("repeated key written with an escape")
        << QByteArray(R"({"hosts": [{"id": 1001, "name": "A", "zones": [{"number": 1, "n\u0061me": "x", "name": "y"}]}]})")
        << R"(^t\.json: hosts\[0\]\.zones\[0\]\.name: repeated field$)";
    QTest::newRow("missing id") << QByteArray(R"({"hosts": [{"name": "A"}]})") << R"(^t\.json: hosts\[0\]\.id: missing$)";
}

void TestSimScenario::refused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, strMessage);
    Scenario scenario;
    // The name and the single host are marks: a loader that cleared or filled the scenario before
    // finding the fault would change one of them.
    scenario.strName = "before";
    scenario.listHosts.append(HostDef());
    QString strError;
    QVERIFY(!LoadScenarioJson(json, "t.json", scenario, strError));
    // When the pattern does not match, the message really given is printed, which is what one
    // needs to correct the row or the loader.
    QVERIFY2(QRegularExpression(strMessage).match(strError).hasMatch(), qPrintable(strError));
    // Nothing half-loaded.
    QCOMPARE(scenario.strName, QString("before"));
    QCOMPARE(scenario.listHosts.size(), 1);
}

void TestSimScenario::fullFileLoads()
{
    // The entry at 900 ms stands before the one at 100 ms, so the order checked at the end can
    // come from the loader alone.
    const QByteArray json = R"({
      "name": "Two hosts",
      "behaviour": {"latencyMs": 75},
      "groups": [{"id": 1, "name": "Site"}, {"id": 2, "name": "Annex", "parent": 1}],
      "hosts": [{"id": 1001, "group": 2, "name": "A", "model": "PX1404", "online": false, "power": 2, "battery": 40,
                 "state": 1, "clock": "2024-05-01T08:00:00Z", "lateSubSystemsMs": 2500, "refuse": ["isolate", "rename-subsystem"],
                 "zones": [{"number": 3, "name": "Door", "state": 17}],
                 "subsystems": [{"number": 1, "name": "All", "zones": [3], "activated": false, "state": 64}],
                 "alarmOutputs": [{"index": 0, "name": "Siren", "on": true}], "video": [{"number": 1}]},
                {"id": 4294967397, "group": 1, "name": "Wide"}],
      "timeline": [{"atMs": 900, "what": "delete", "host": 1001},
                   {"atMs": 100, "what": "subsystem-state", "host": 1001, "subsystem": 1, "value": 256}]
    })";
    // The directory is deleted with this object, so it has to stay in scope until the file has
    // been loaded.
    QTemporaryDir dir;
    QFile file(dir.filePath("two.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
    // Closing flushes the buffered text; the loader opens the file again by name and could
    // otherwise read it short.
    file.close();
    Scenario scenario;
    QString strError;
    QVERIFY2(LoadScenarioFile(file.fileName(), scenario, strError), qPrintable(strError));
    QCOMPARE(scenario.behaviour.nLatencyMs, 75);
    QCOMPARE(scenario.listGroups.at(1).llParentId, int64_t(1));
    const HostDef& host = scenario.listHosts.at(0);
    QVERIFY(!host.bOnline);
    // The clock text is read as UTC and kept in seconds since 1970: midnight of 2024-05-01 is
    // 1714521600, plus 8 * 3600 = 28800 gives 1714550400.
    QCOMPARE(host.llClock, int64_t(1714550400));
    QCOMPARE(host.listZones.at(0).nState, 17);
    QVERIFY(!host.listSubSystems.at(0).bActivated);
    QCOMPARE(host.listSubSystems.at(0).listZones, QList<int>{3});
    QVERIFY(host.listAlarmOuts.at(0).bOn);
    // The video entry has a number but no name, so the loader makes one up from the number.
    QCOMPARE(host.listVideo.at(0).strName, QString("Camera 1"));
    QCOMPARE(scenario.behaviour.mapHosts.value(1001).nLateSubSystemsMs, 2500);
    // The words under "refuse" become operation codes in the order written.
    QCOMPARE(scenario.behaviour.mapHosts.value(1001).listRefused, (QList<int>{OP_ISOLATE, OP_RENAME_SUBSYSTEM}));
    // The timeline comes sorted by time.
    QCOMPARE(scenario.listTimeline.at(0).nWhat, int(HAPPEN_SUBSYSTEM_STATE));
    QCOMPARE(scenario.listTimeline.at(0).nValue, 256);
    QCOMPARE(scenario.listTimeline.at(1).nWhat, int(HAPPEN_DELETE));
    // Ids beyond 32 bits are ids like any other.
    QCOMPARE(scenario.listHosts.at(1).llId, int64_t(4294967397LL));
}

// What follows the path and colon is left unchecked, because the reason for a failed open may be
// worded differently from system to system.
void TestSimScenario::missingFile()
{
    Scenario scenario;
    QString strError;
    QVERIFY(!LoadScenarioFile("/nonexistent/demo.json", scenario, strError));
    QVERIFY2(strError.startsWith("/nonexistent/demo.json: "), qPrintable(strError));
}

void TestSimScenario::documentedExampleLoads()
{
    // The format's documentation carries a full example; it must stay a valid scenario.
    QFile doc(qEnvironmentVariable("AH_SOURCE_DIR") + "/docs/scenario-format.md");
    // Needs AH_SOURCE_DIR in the environment. Without it the path starts at "/docs", the open
    // fails and the message shows the path tried.
    QVERIFY2(doc.open(QIODevice::ReadOnly), qPrintable(doc.fileName()));
    const QString strText = QString::fromUtf8(doc.readAll());
    const int nFrom = strText.indexOf("```json\n");
    // The opening fence with its newline is 8 characters long, so the search for the closing one
    // starts behind it.
    const int nTo = strText.indexOf("\n```", nFrom + 8);
    QVERIFY(nFrom >= 0 && nTo > nFrom);
    Scenario scenario;
    QString strError;
    // With nFrom 100 and nTo 150 this takes 42 characters from 108: the text between the fences,
    // without the newline before the closing one.
    QVERIFY2(LoadScenarioJson(strText.mid(nFrom + 8, nTo - nFrom - 8).toUtf8(), "example", scenario, strError),
             qPrintable(strError));
    QVERIFY(!scenario.listHosts.isEmpty());
}

QTEST_GUILESS_MAIN(TestSimScenario)
#include "tst_SimScenario.moc"
