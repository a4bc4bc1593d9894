/*
 * Drives the alarm output control against a simulated host 1052 and compares what its tiles show,
 * what the host then holds and which write calls were logged. Make builds a simulation and a
 * control for a test, the test clicks tiles or the "All" box, and Shown, Device and Writes turn
 * the outcome into short strings such as "101". The later tests put a CActionWidget into menus and
 * check that the control it carries is shown there, takes the keyboard and is destroyed exactly
 * once. Those tests call Make with a count of 0, because the action brings its own control and
 * just the simulation is wanted.
 */
#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include "DialogsFixture.h"
#include "LmGUI/LmMenu.h"
#include "LmGUI/LmMessageNotify.h"
#include "Simulation.h"
#include "dialogs/AlarmHostState.h"
#include "dialogs/AlarmOutChannelCtrl.h"
#include "dialogs/AlarmOutCtrl.h"
#include "dialogs/AlarmOutWidgetList.h"
#include "dialogs/CActionWidget.h"

using namespace AlarmHostUI;

namespace {

// Shown compares a label's whole style sheet with these two texts, so even an added space in the
// tile's style would make it report '?'.
const QString kOn = QStringLiteral("background:rgb(0,168,255)");
const QString kOff = QStringLiteral("background:rgb(22,23,27)");

// The position in the string is the output's index on the host. "1----0" gives the pairs (0, on)
// and (5, off), so a host with gaps in its indexes can be written in one short text.
QList<QPair<int, bool>> Outputs(const QString& strStates)
{
    QList<QPair<int, bool>> list;
    for (int i = 0; i < strStates.size(); ++i) {
        if (strStates.at(i) != QLatin1Char('-'))    // '-': the host has no such output
            list.append(qMakePair(i, strStates.at(i) == QLatin1Char('1')));
    }
    return list;
}

QList<AlarmOutChannelCtrl*> Tiles(AlarmOutCtrl& ctrl)
{
    // The list is found by its object name and used without a null check, so renaming
    // "wgtAlarmList" in the control would crash the tests rather than fail them. The tiles come in
    // display order, which can differ from the output indexes.
    return ctrl.findChild<AlarmOutWidgetList*>(QStringLiteral("wgtAlarmList"))->GetChannels();
}

QCheckBox* Box(AlarmOutCtrl& ctrl)
{
    return ctrl.findChild<QCheckBox*>(QStringLiteral("m_btncheck"));
}

// "1" on, "0" off per tile, from what the tiles show.
QString Shown(AlarmOutCtrl& ctrl)
{
    // A tile counts as on or off just when its colour and IsSelected agree. A tile painted as on
    // but not selected gives '?', which matches no expected string, so a half-updated tile fails
    // the comparison.
    QString str;
    for (AlarmOutChannelCtrl* pTile : Tiles(ctrl)) {
        const QString strStyle = pTile->findChild<QLabel*>(QStringLiteral("m_labelName"))->styleSheet();
        str += (strStyle == kOn && pTile->IsSelected()) ? '1' : (strStyle == kOff && !pTile->IsSelected()) ? '0' : '?';
    }
    return str;
}

// Reads the outputs 0 to nCount - 1 from the simulation, past the control. It suits hosts whose
// indexes have no gaps; with "1----0" a count of 2 would ask for outputs 0 and 1, not 0 and 5.
QString Device(AlarmSim::Simulation& sim, int nCount)
{
    QString str;
    for (int i = 0; i < nCount; ++i)
        str += QString::number(sim.AlarmOut(1052, i));
    return str;
}

// An entry reads host, output index, new state: "1052,2,1" switches the third output on. Entries
// stay in call order, and they pile up until the log is cleared, so a test that looks twice sees
// its earlier writes again.
QStringList Writes(AlarmSim::Simulation& sim)
{
    QStringList list;
    for (const auto& call : sim.Log().Calls(QStringLiteral("SetAlarmOutInfo")))
        list << call.listArgs.join(QLatin1Char(','));
    return list;
}

} // namespace

// The check box states travel through the test tables as a column type, and a column's type has to
// be known to Qt's meta-type system.
Q_DECLARE_METATYPE(Qt::CheckState)

class TestAlarmOut : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test does not run a slot ending in _data as a test. It calls it to fill the table, then
    // runs the slot of the same name once for each row.
    void tilesShowStates_data();
    void tilesShowStates();
    void checkBox_data();
    void checkBox();
    void tileClicks_data();
    void tileClicks();
    void failedReadWritesNothing();
    void refusalShowsDevice_data();
    void refusalShowsDevice();
    void tilesDriveTheirOwnOutput();
    void closeReportsStates();
    void menuShowsControl();
    void keyboardInTheMenu();
    void stateInWords();
    void controlDiesWithMenu();
    void controlDiesWithAction();
    void controlNeverShownDiesWithAction();
    void secondMenuGetsNoControl();

private:
    void Make(const QString& strOuts, int nCount, bool bRegistryFails = false);
    std::unique_ptr<AlarmSim::Simulation> m_pSim;
    // Declared after m_pSim so that it is destroyed first: the control works through the device
    // manager and device functions that the simulation hands out.
    std::unique_ptr<AlarmOutCtrl> m_pCtrl;
};

// The order matters. The old control goes before the simulation it uses, the registry failure is
// set before Setup reads the host, and old messages are cleared so that a test sees just its own.
// The log is cleared last, which keeps the calls made during setup out of the expected lists.
void TestAlarmOut::Make(const QString& strOuts, int nCount, bool bRegistryFails)
{
    m_pCtrl.reset();
    m_pSim.reset(new AlarmSim::Simulation(DialogsTest::HostScenario(Outputs(strOuts))));
    m_pSim->SetDeviceInfoFails(1052, bRegistryFails);   // then the tiles go by position
    LmSingleton<LmMessageNotify>::Instance()->Clear();
    m_pCtrl.reset(new AlarmOutCtrl);
    m_pCtrl->Init(m_pSim->DeviceManager(), m_pSim->DeviceFunction());
    m_pCtrl->Setup(nCount, 1052);
    m_pSim->Log().Clear();
}

// The count caps the tiles, while the host decides which outputs they stand for. For "1-1" with a
// count of 3, a readable registry gives two tiles, for the indexes 0 and 2. When the registry
// fails there are three tiles by position, and the middle one has no name and shows off. Labels
// carry the index plus one, so the output at index 5 reads "6 Out 6".
void TestAlarmOut::tilesShowStates_data()
{
    QTest::addColumn<QString>("outputs");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Qt::CheckState>("box");
    QTest::addColumn<bool>("registryFails");
    QTest::addColumn<QString>("labels");
    QTest::newRow("first and third on") << "101" << 3 << "101" << Qt::PartiallyChecked << false << "1 Out 1|2 Out 2|3 Out 3";
    QTest::newRow("all on") << "11" << 2 << "11" << Qt::Checked << false << "1 Out 1|2 Out 2";
    QTest::newRow("all off") << "000" << 3 << "000" << Qt::Unchecked << false << "1 Out 1|2 Out 2|3 Out 3";
    QTest::newRow("by position, failed read shows off") << "1-1" << 3 << "101" << Qt::PartiallyChecked << true
                                                        << "1 Out 1|2|3 Out 3";
    QTest::newRow("outputs at 0 and 5") << "1----0" << 2 << "10" << Qt::PartiallyChecked << false << "1 Out 1|6 Out 6";
    QTest::newRow("gap in the indexes") << "1-1" << 3 << "11" << Qt::Checked << false << "1 Out 1|3 Out 3";
    QTest::newRow("no more than the count") << "011" << 2 << "01" << Qt::PartiallyChecked << false << "1 Out 1|2 Out 2";
    QTest::newRow("count 0") << "11" << 0 << "" << Qt::Unchecked << false << "";
}

void TestAlarmOut::tilesShowStates()
{
    QFETCH(QString, outputs);
    QFETCH(int, count);
    QFETCH(bool, registryFails);
    Make(outputs, count, registryFails);
    QTEST(Shown(*m_pCtrl), "shown");
    QTEST(Box(*m_pCtrl)->checkState(), "box");
    // Each tile shows its number and the device's name for the output, the whole in its tool tip.
    QStringList listLabels;
    // A label with a space holds a number and a name, as in "2 Out 2", while a bare "2" is an
    // unnamed tile. One named tile is enough to expect the wide size; with a count of 0 there is
    // none, so 150 by 175 is expected.
    bool bNamed = false;
    for (AlarmOutChannelCtrl* pTile : Tiles(*m_pCtrl)) {
        const QString strLabel = pTile->findChild<QLabel*>(QStringLiteral("m_labelName"))->text();
        listLabels << strLabel;
        bNamed = bNamed || strLabel.contains(QLatin1Char(' '));
        QVERIFY(!strLabel.contains(QLatin1Char(' ')) || pTile->toolTip().contains(strLabel));
    }
    QTEST(listLabels.join(QLatin1Char('|')), "labels");
    QCOMPARE(Box(*m_pCtrl)->text(), QStringLiteral("All"));
    // Named tiles make the control wider, two tiles to a row.
    QCOMPARE(m_pCtrl->size(), bNamed ? QSize(2 * AlarmOutChannelCtrl::NAMED_WIDTH + 54, 175) : QSize(150, 175));
    // Made without a parent the control is a popup window of its own; inside a menu it must not be
    // a window, as menuShowsControl checks.
    QVERIFY(m_pCtrl->windowFlags().testFlag(Qt::Popup));
}

// The last row needs the two tile clicks to reach its start. From "101" the clicks on tiles 1 and
// 3 lead over "001" to "000", with the box unchecked but already three-state. The box click then
// goes to partially checked, not to checked, and still has to switch all outputs on.
void TestAlarmOut::checkBox_data()
{
    QTest::addColumn<QString>("outputs");
    QTest::addColumn<QString>("tileClicks");   // tiles clicked before the box, 1-based
    QTest::addColumn<Qt::CheckState>("boxAfter");
    QTest::addColumn<QString>("state");       // tiles and device after the box click
    QTest::newRow("partial to checked: all on") << "101" << "" << Qt::Checked << "111";
    QTest::newRow("checked to unchecked: all off") << "111" << "" << Qt::Unchecked << "000";
    QTest::newRow("unchecked to checked: all on") << "000" << "" << Qt::Checked << "111";
    // Once partially checked the box cycles through three states; the third still means all on.
    QTest::newRow("unchecked to partial: all on, box kept") << "101" << "13" << Qt::PartiallyChecked << "111";
}

void TestAlarmOut::checkBox()
{
    QFETCH(QString, outputs);
    QFETCH(QString, tileClicks);
    QFETCH(QString, state);
    Make(outputs, outputs.size());
    m_pCtrl->show();
    for (QChar ch : tileClicks)
        QTest::mouseClick(Tiles(*m_pCtrl).at(ch.digitValue() - 1), Qt::LeftButton);
    // Drops the writes of the preparing tile clicks, so that the list below holds just those of
    // the box.
    m_pSim->Log().Clear();

    Box(*m_pCtrl)->click();
    QTEST(Box(*m_pCtrl)->checkState(), "boxAfter");
    QCOMPARE(Shown(*m_pCtrl), state);
    QCOMPARE(Device(*m_pSim, state.size()), state);
    // One write is expected per output in index order, including outputs that already have the
    // wanted state: from "101" to "111" the outputs 0 and 2 are written again.
    QStringList listExpected;
    for (int i = 0; i < state.size(); ++i)
        listExpected << QStringLiteral("1052,%1,%2").arg(i).arg(state.at(i));
    QCOMPARE(Writes(*m_pSim), listExpected);
}

// Writes are expected in click order, not index order: clicking "312" writes the indexes 2, 0, 1.
// The button is stored as an int and cast back in the test, which spares a meta-type declaration
// for Qt::MouseButton. Buttons other than the left one must change nothing and write nothing.
void TestAlarmOut::tileClicks_data()
{
    QTest::addColumn<QString>("outputs");
    QTest::addColumn<QString>("clicks");      // 1-based tiles, left button
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("state");
    QTest::addColumn<Qt::CheckState>("box");
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("one on") << "000" << "2" << int(Qt::LeftButton) << "010" << Qt::PartiallyChecked
                            << QStringList({"1052,1,1"});
    QTest::newRow("all one by one") << "000" << "312" << int(Qt::LeftButton) << "111" << Qt::Checked
                                    << QStringList({"1052,2,1", "1052,0,1", "1052,1,1"});
    QTest::newRow("cleared one by one") << "111" << "123" << int(Qt::LeftButton) << "000" << Qt::Unchecked
                                        << QStringList({"1052,0,0", "1052,1,0", "1052,2,0"});
    QTest::newRow("right button") << "101" << "12" << int(Qt::RightButton) << "101" << Qt::PartiallyChecked
                                  << QStringList();
    QTest::newRow("middle button") << "101" << "2" << int(Qt::MiddleButton) << "101" << Qt::PartiallyChecked
                                   << QStringList();
}

void TestAlarmOut::tileClicks()
{
    QFETCH(QString, outputs);
    QFETCH(QString, clicks);
    QFETCH(int, button);
    QFETCH(QString, state);
    Make(outputs, outputs.size());
    m_pCtrl->show();
    for (QChar ch : clicks)
        QTest::mouseClick(Tiles(*m_pCtrl).at(ch.digitValue() - 1), Qt::MouseButton(button));
    QCOMPARE(Shown(*m_pCtrl), state);
    QCOMPARE(Device(*m_pSim, state.size()), state);
    QTEST(Box(*m_pCtrl)->checkState(), "box");
    QTEST(Writes(*m_pSim), "writes");
}

void TestAlarmOut::failedReadWritesNothing()
{
    // Tiles by position: the second drives an output the host does not have.
    Make(QStringLiteral("0-0"), 3, true);
    m_pCtrl->show();
    QTest::mouseClick(Tiles(*m_pCtrl).at(1), Qt::LeftButton);
    QCOMPARE(Shown(*m_pCtrl), QStringLiteral("000"));
    QCOMPARE(Writes(*m_pSim), QStringList());
    // The message gives the index plus one and no name in brackets, since the failed registry read
    // left the tile without a name. The refusal tests, where names are known, expect "2 (Out 2)".
    QCOMPARE(LmSingleton<LmMessageNotify>::Instance()->Texts(),
             QStringList({"Alarm output 2 could not be switched on."}));

    Box(*m_pCtrl)->click();   // all on, the missing one skipped; the box then tells what is on
    // The log was not cleared since Make, so this list also proves that the earlier click on tile
    // 2 sent nothing.
    QCOMPARE(Writes(*m_pSim), QStringList({"1052,0,1", "1052,2,1"}));
    QCOMPARE(Shown(*m_pCtrl), QStringLiteral("101"));
    // The click itself moves the box from unchecked to checked. Partially checked is expected
    // because the box is set again from the tiles once the writes are done.
    QCOMPARE(Box(*m_pCtrl)->checkState(), Qt::PartiallyChecked);
}

// The wording follows the state that was asked for: a click on a tile that is on is refused as
// "switched off". In the box row the partially checked box asks for all on, so output 2, which is
// on already, is tried and refused as well, and there is one message per output in tile order.
void TestAlarmOut::refusalShowsDevice_data()
{
    QTest::addColumn<QString>("outputs");
    QTest::addColumn<QString>("clicks");     // 1-based tiles; "box" for the check box
    QTest::addColumn<QString>("state");      // tiles and device after
    QTest::addColumn<Qt::CheckState>("box");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("refused on stays off") << "000" << "2" << "000" << Qt::Unchecked
                                          << QStringList({"Alarm output 2 (Out 2) could not be switched on."});
    QTest::newRow("refused off stays on") << "111" << "1" << "111" << Qt::Checked
                                          << QStringList({"Alarm output 1 (Out 1) could not be switched off."});
    QTest::newRow("box refused: the box tells what is on")
        << "010" << "box" << "010" << Qt::PartiallyChecked
        << QStringList({"Alarm output 1 (Out 1) could not be switched on.",
                        "Alarm output 2 (Out 2) could not be switched on.",
                        "Alarm output 3 (Out 3) could not be switched on."});
}

void TestAlarmOut::refusalShowsDevice()
{
    QFETCH(QString, outputs);
    QFETCH(QString, clicks);
    QFETCH(QString, state);
    Make(outputs, outputs.size());
    // Has to come after Make, which replaces the simulation and with it any refusal set before.
    m_pSim->SetRefused(1052, AlarmSim::OP_ALARM_OUT, true);
    m_pCtrl->show();
    if (clicks == QLatin1String("box")) {
        Box(*m_pCtrl)->click();
    } else {
        for (QChar ch : clicks)
            QTest::mouseClick(Tiles(*m_pCtrl).at(ch.digitValue() - 1), Qt::LeftButton);
    }
    QCOMPARE(Shown(*m_pCtrl), state);
    QCOMPARE(Device(*m_pSim, state.size()), state);
    QTEST(Box(*m_pCtrl)->checkState(), "box");
    QTEST(LmSingleton<LmMessageNotify>::Instance()->Texts(), "notes");
}

// Two tiles stand for the indexes 0 and 5. A control that took the tile's position for the index
// would write "1052,1,1" here instead of "1052,5,1". The result is read with AlarmOut and the
// index 5, because Device would look at the outputs 0 and 1.
void TestAlarmOut::tilesDriveTheirOwnOutput()
{
    Make(QStringLiteral("1----0"), 2);
    m_pCtrl->show();
    QTest::mouseClick(Tiles(*m_pCtrl).at(1), Qt::LeftButton);
    QCOMPARE(Writes(*m_pSim), QStringList({"1052,5,1"}));
    QCOMPARE(m_pSim->AlarmOut(1052, 5), 1);
    QCOMPARE(Shown(*m_pCtrl), QStringLiteral("11"));
    QCOMPARE(Box(*m_pCtrl)->checkState(), Qt::Checked);
    Box(*m_pCtrl)->click();   // checked to unchecked: both off, each by its own index
    QCOMPARE(Writes(*m_pSim), QStringList({"1052,5,1", "1052,0,0", "1052,5,0"}));
    QCOMPARE(Shown(*m_pCtrl), QStringLiteral("00"));
    QVERIFY(LmSingleton<LmMessageNotify>::Instance()->Texts().isEmpty());
}

// Copies the states while the slot runs, so the test does not depend on how long the sender keeps
// the array. The count starts at -1, which tells a signal that never came from one that reported
// no outputs.
class StatesReceiver : public QObject
{
    Q_OBJECT
public:
    QVector<int> m_vecStates;
    int m_nCount = -1;
public slots:
    void OnStates(int* pStates, int nCount)
    {
        m_nCount = nCount;
        m_vecStates.clear();
        for (int i = 0; i < nCount; ++i)
            m_vecStates << pStates[i];
    }
};

// Follows the states from the closing control into the host dialog. The dialog, set to device
// "1052", must pass each reported state on, the off one included, which gives three
// SetAlarmOutState calls for "101". These are not the SetAlarmOutInfo calls that Writes collects.
void TestAlarmOut::closeReportsStates()
{
    Make(QStringLiteral("101"), 3);
    StatesReceiver receiver;
    AlarmHostState dlg(2, nullptr);
    dlg.Init(m_pSim->DeviceManager(), m_pSim->DeviceFunction());
    HostStateInfo info;
    info.stHostInfo.strDeviceId = "1052";
    dlg.SetHostInfo(info);
    // Connections by text are matched at run time, so a changed signature would still compile; the
    // check on the result is what catches it.
    QVERIFY(connect(m_pCtrl.get(), SIGNAL(signalAlarmOutChannel(int*,int)), &receiver, SLOT(OnStates(int*,int))));
    QVERIFY(connect(m_pCtrl.get(), SIGNAL(signalAlarmOutChannel(int*,int)), &dlg, SLOT(OnAlarmOutChannel(int*,int))));
    m_pCtrl->show();
    // Called by name through the meta-object. Sender and receivers live in one thread, so the
    // slots have finished by the next line and no event loop is needed.
    QVERIFY(QMetaObject::invokeMethod(m_pCtrl.get(), "OnCloseBtmClicked"));
    QCOMPARE(receiver.m_nCount, 3);
    QCOMPARE(receiver.m_vecStates, QVector<int>({1, 0, 1}));
    QVERIFY(!m_pCtrl->isVisible());
    QStringList listSwitched;
    for (const auto& call : m_pSim->Log().Calls(QStringLiteral("SetAlarmOutState")))
        listSwitched << call.listArgs.join(QLatin1Char(','));
    QCOMPARE(listSwitched, QStringList({"1052,0,1", "1052,1,0", "1052,2,1"}));
}

void TestAlarmOut::menuShowsControl()
{
    Make(QStringLiteral("01"), 0);
    LmGUI::LmMenu menu;
    QMenu* pSub = menu.addMenu(QStringLiteral("AlarmOutCtrl"));
    auto* pAction = new CActionWidget(pSub, m_pSim->DeviceManager(), m_pSim->DeviceFunction(), 1052, 2);
    pSub->addAction(pAction);
    QPointer<AlarmOutCtrl> pCtrl = pAction->GetAlarmOutCtrl();
    QVERIFY(pCtrl);
    QCOMPARE(pCtrl->parentWidget(), pSub);
    QVERIFY(!pCtrl->isWindow());

    bool bShownInside = false;
    // exec blocks in its own event loop, so the look inside has to be queued beforehand, and the
    // popup must be closed there or exec would not return. The finding goes into a flag, because a
    // failing QVERIFY in the lambda would leave just the lambda.
    QTimer::singleShot(0, [&]() {
        QWidget* pPopup = QApplication::activePopupWidget();
        bShownInside = pPopup == pSub && pCtrl && pCtrl->isVisible();
        if (pPopup)
            pPopup->close();
    });
    pSub->exec(QPoint(0, 0));
    QVERIFY(bShownInside);
    QCOMPARE(Shown(*pCtrl), QStringLiteral("01"));
    QCOMPARE(Box(*pCtrl)->checkState(), Qt::PartiallyChecked);
}

// Starts from "01". Space on the first tile switches it on, giving "11"; Return on the second
// switches it off, giving "10". Both tiles have the same object name and class, so the focus list
// cannot tell them apart, and it is the final "10" that shows Right really moved to the second
// tile.
void TestAlarmOut::keyboardInTheMenu()
{
    Make(QStringLiteral("01"), 0);
    LmGUI::LmMenu menu;
    QMenu* pSub = menu.addMenu(QStringLiteral("AlarmOutCtrl"));
    auto* pAction = new CActionWidget(pSub, m_pSim->DeviceManager(), m_pSim->DeviceFunction(), 1052, 2);
    pSub->addAction(pAction);
    QPointer<AlarmOutCtrl> pCtrl = pAction->GetAlarmOutCtrl();
    QStringList listFocus;
    QString strDevice;
    QTimer::singleShot(0, [&]() {
        // Keys go where the window system sends them: to the popup's focus widget, else the popup.
        const auto press = [](int nKey) {
            QWidget* pPopup = QApplication::activePopupWidget();
            if (pPopup)
                QTest::keyClick(pPopup->focusWidget() ? pPopup->focusWidget() : pPopup, Qt::Key(nKey));
        };
        const auto focused = [&]() {
            QWidget* pFocus = QApplication::focusWidget();
            // A missing focus widget is recorded as an empty string, so the list keeps one entry
            // per look and the comparison shows at which step focus was lost.
            listFocus << (pFocus ? pFocus->objectName() + QLatin1Char(':') + pFocus->metaObject()->className() : QString());
        };
        // Into the submenu as an operator walks it; the control takes the focus, Tab goes to
        // its first tile, Right to the next; Space and Enter switch.
        press(Qt::Key_Down);
        press(Qt::Key_Right);
        focused();
        press(Qt::Key_Tab);
        focused();
        press(Qt::Key_Space);
        press(Qt::Key_Right);
        focused();
        press(Qt::Key_Return);
        // Tab after the last tile goes round to "All".
        press(Qt::Key_Tab);
        focused();
        strDevice = Device(*m_pSim, 2);
        // Menu and submenu are both open popups here, and the outer exec returns once the menu
        // itself is closed, hence the loop.
        while (QWidget* pPopup = QApplication::activePopupWidget())
            pPopup->close();
    });
    menu.exec(QPoint(0, 0));
    const QString strBox = QStringLiteral("m_btncheck:LmGUI::LmCheckBox");
    const QString strTile = QStringLiteral("AlarmOutChannelCtrl:AlarmHostUI::AlarmOutChannelCtrl");
    QCOMPARE(listFocus, (QStringList{strBox, strTile, strTile, strBox}));
    QCOMPARE(strDevice, QStringLiteral("10"));
    QVERIFY(pCtrl);
    QCOMPARE(Shown(*pCtrl), QStringLiteral("10"));
}

void TestAlarmOut::stateInWords()
{
    Make(QStringLiteral("01"), 2);
    // The tiles are fetched once and read again after the click, so the new words must appear on
    // the same objects.
    const QList<AlarmOutChannelCtrl*> listTiles = Tiles(*m_pCtrl);
    QCOMPARE(listTiles.size(), 2);
    QCOMPARE(listTiles.at(0)->accessibleDescription(), QStringLiteral("off"));
    QCOMPARE(listTiles.at(1)->accessibleDescription(), QStringLiteral("on"));
    QCOMPARE(listTiles.at(1)->accessibleName(), QStringLiteral("2 Out 2"));
    QVERIFY2(listTiles.at(1)->toolTip().contains(QStringLiteral("2 Out 2: on")), qPrintable(listTiles.at(1)->toolTip()));
    QTest::mouseClick(listTiles.at(1), Qt::LeftButton);
    QCOMPARE(listTiles.at(1)->accessibleDescription(), QStringLiteral("off"));
    QVERIFY(listTiles.at(1)->toolTip().contains(QStringLiteral("2 Out 2: off")));
    // A tile without a name says which output it is.
    listTiles.at(0)->SetOutputName(QString());
    QCOMPARE(listTiles.at(0)->accessibleName(), QStringLiteral("Alarm output 1"));
    QVERIFY(listTiles.at(0)->toolTip().contains(QStringLiteral("Alarm output 1: off")));
}

// The action is a child of the submenu, and the submenu a child of the menu, so deleting the menu
// takes all of them down. The menu is on the heap so that this can happen in the middle of the
// test.
void TestAlarmOut::controlDiesWithMenu()
{
    Make(QStringLiteral("1"), 0);
    auto* pMenu = new LmGUI::LmMenu;
    QMenu* pSub = pMenu->addMenu(QStringLiteral("AlarmOutCtrl"));
    auto* pAction = new CActionWidget(pSub, m_pSim->DeviceManager(), m_pSim->DeviceFunction(), 1052, 1);
    pSub->addAction(pAction);
    QPointer<CActionWidget> pActionGuard = pAction;
    QPointer<AlarmOutCtrl> pCtrl = pAction->GetAlarmOutCtrl();
    int nDestroyed = 0;
    connect(pCtrl.data(), &QObject::destroyed, [&nDestroyed]() { ++nDestroyed; });

    delete pMenu;
    // No event loop runs here, so anything released with deleteLater would stay alive; this
    // delivers those deletions before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pCtrl.isNull());
    QVERIFY(pActionGuard.isNull());
    QCOMPARE(nDestroyed, 1);
}

// The action has no parent, so it can go before the menu that shows it. The menu lives on and must
// keep neither the action nor the control, which had become its child.
void TestAlarmOut::controlDiesWithAction()
{
    Make(QStringLiteral("1"), 0);
    LmGUI::LmMenu menu;
    QMenu* pSub = menu.addMenu(QStringLiteral("AlarmOutCtrl"));
    auto* pAction = new CActionWidget(nullptr, m_pSim->DeviceManager(), m_pSim->DeviceFunction(), 1052, 1);
    pSub->addAction(pAction);
    QPointer<AlarmOutCtrl> pCtrl = pAction->GetAlarmOutCtrl();
    int nDestroyed = 0;
    connect(pCtrl.data(), &QObject::destroyed, [&nDestroyed]() { ++nDestroyed; });

    delete pAction;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pCtrl.isNull());
    QCOMPARE(nDestroyed, 1);
    QVERIFY(pSub->actions().isEmpty());
    QVERIFY(pSub->findChildren<AlarmOutCtrl*>().isEmpty());
}

// The action was never added to a menu, so nothing but the action can destroy the control. There
// is no sendPostedEvents before the check: the control must be gone as soon as delete returns. Its
// state is readable before it is ever shown.
void TestAlarmOut::controlNeverShownDiesWithAction()
{
    Make(QStringLiteral("1"), 0);
    auto* pAction = new CActionWidget(nullptr, m_pSim->DeviceManager(), m_pSim->DeviceFunction(), 1052, 1);
    QPointer<AlarmOutCtrl> pCtrl = pAction->GetAlarmOutCtrl();
    QVERIFY(pCtrl);
    QCOMPARE(Shown(*pCtrl), QStringLiteral("1"));
    delete pAction;
    QVERIFY(pCtrl.isNull());
}

// A widget can sit in one parent only, and the first menu gets it. Deleting the second menu must
// leave it alone, deleting the first takes it along, and the action deleted last must then not
// destroy it again, which the count of 1 confirms.
void TestAlarmOut::secondMenuGetsNoControl()
{
    Make(QStringLiteral("1"), 0);
    auto* pFirst = new LmGUI::LmMenu;
    auto* pSecond = new LmGUI::LmMenu;
    auto* pAction = new CActionWidget(nullptr, m_pSim->DeviceManager(), m_pSim->DeviceFunction(), 1052, 1);
    pFirst->addAction(pAction);
    pSecond->addAction(pAction);
    QPointer<AlarmOutCtrl> pCtrl = pAction->GetAlarmOutCtrl();
    QCOMPARE(pCtrl->parentWidget(), pFirst);
    int nDestroyed = 0;
    connect(pCtrl.data(), &QObject::destroyed, [&nDestroyed]() { ++nDestroyed; });

    delete pSecond;
    QVERIFY(pCtrl);
    delete pFirst;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pCtrl.isNull());
    delete pAction;
    QCOMPARE(nDestroyed, 1);
}

// Adds the suite to the shared list while static objects are initialised; there is no main
// function here. The moc include is needed because classes with Q_OBJECT are defined in this
// source file.
DIALOGS_SUITE(TestAlarmOut)
#include "tst_AlarmOut.moc"
