/*
 * Checks the icon table: which picture number a state gives, which file a slot reads under the
 * current skin, and when a changed file or skin shows up. The table is reached through static
 * calls, so what one test loads is still there for the next. The file tests move into a temporary
 * working directory, write solid-colour pictures there, call LoadIcons and read the colour back
 * from GetPixmap. The current directory and the current skin belong to the whole process, so they
 * are saved before each test and put back after it.
 */
#include <QtTest>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include "icons/AlarmHostIconManager.h"
#include "UICommonMdl/CommonFun.h"
#include "link/AlarmHostCodes.h"

using AlarmHostUI::AlarmHostIconManager;
using UICommonMdl::CommonFun;

namespace {

// Slot numbers that have no picture file: IconPath gives an empty string for them and GetPixmap
// stays null after a load. WriteSkin has to skip them, because WriteIcon fails on an empty path.
const int s_arrFileless[] = {12, 23, 25, 34, 36, 42};

bool IsFileless(int index)
{
    return std::find(std::begin(s_arrFileless), std::end(s_arrFileless), index) != std::end(s_arrFileless);
}

// The middle pixel stands for the whole picture, since the test pictures are one solid colour: in
// an 8 by 8 picture it is pixel (4, 4). Pass a pixmap that is not null, as a null one has no pixel
// to read.
QColor CentreColour(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A fill, then what one slot shows: a later fill than the one before, for the tests that wait
// for the table to hear of a change.
QColor LoadAndCentreColour(int index)
{
    // The load is part of the expression that QTRY_COMPARE repeats, so each try asks the table
    // again. A null slot gives an invalid QColor, which equals none of the expected colours, and
    // the waiting goes on.
    AlarmHostIconManager::LoadIcons();
    const QPixmap pixmap = AlarmHostIconManager::GetPixmap(index);
    return pixmap.isNull() ? QColor() : CentreColour(pixmap);
}

} // namespace

class TestAlarmHostIconManager : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs init before and cleanup after each test function, and for a data-driven one
    // around each row.
    void init();
    void cleanup();

    // Has to stay ahead of the tests that call LoadIcons: QTest runs the slots in the order of
    // declaration, and once one of them has filled the table, this one would find pictures.
    void emptyBeforeFirstLoad();
    void subSystemIcon_data();
    void subSystemIcon();
    void subSystemNodeIcon_data();
    void subSystemNodeIcon();
    void outOfRangeAndFilelessSlots();
    void defaultSkinHasEveryFile();
    void pathForSkinBlue();
    void skinChangeReachesNewPixmaps();
    void replacedFileReachesNextLoad();
    void repeatedLoadDecodesNothing();
    void missingAndBrokenFiles();

private:
    // Writes a solid picture for the slot's file under ./Skin/<skin>/AlarmHostUI of the
    // temporary working directory; a later modification time than any earlier write.
    void WriteIcon(const QString& strSkin, int index, const QColor& colour);
    void WriteSkin(const QString& strSkin, const QColor& colour);
    void EnterTempDir();

    QString m_strOldDir;
    QString m_strOldSkin;
    QScopedPointer<QTemporaryDir> m_pTempDir;
    // Counts the WriteIcon calls over all tests; init does not reset it, so the stamps keep
    // growing from one test to the next.
    int m_nStamp = 0;
};

void TestAlarmHostIconManager::init()
{
    m_strOldDir = QDir::currentPath();
    m_strOldSkin = CommonFun::GetCurrnetSkin();
}

void TestAlarmHostIconManager::cleanup()
{
    // Leave the temporary directory before it is deleted: some platforms refuse to remove a
    // process's current directory, and the relative skin paths would then point into a folder that
    // is gone.
    QDir::setCurrent(m_strOldDir);
    CommonFun::SetCurrentSkin(m_strOldSkin);
    m_pTempDir.reset();
}

// The skin paths start with "./Skin", so changing the working directory is enough to give a test
// an empty skin tree. A QVERIFY that fails in here leaves only this helper; the calling test is
// marked as failed but runs on.
void TestAlarmHostIconManager::EnterTempDir()
{
    m_pTempDir.reset(new QTemporaryDir);
    QVERIFY(m_pTempDir->isValid());
    QVERIFY(QDir::setCurrent(m_pTempDir->path()));
}

void TestAlarmHostIconManager::WriteIcon(const QString& strSkin, int index, const QColor& colour)
{
    // IconPath takes no skin and answers for the current one, so the skin is switched just for
    // this question. It is put back before the first QVERIFY, which may return early and would
    // otherwise leave the wrong skin set.
    const QString strSaved = CommonFun::GetCurrnetSkin();
    CommonFun::SetCurrentSkin(strSkin);
    const QString strPath = AlarmHostIconManager::IconPath(index);
    CommonFun::SetCurrentSkin(strSaved);
    QVERIFY(!strPath.isEmpty());
    QVERIFY(QDir().mkpath(QFileInfo(strPath).path()));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(strPath, "PNG"));
    // Distinct modification times, whatever the file system's clock resolution.
    QFile file(strPath);
    // ReadWrite keeps the picture just saved, where WriteOnly alone would empty the file. The file
    // has to be open for setFileTime to work.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The counter is raised first and then multiplied: the first write is stamped 10 seconds ahead
    // of the clock, the second 20, the third 30. Two writes within the same clock tick still
    // differ by about 10 seconds.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(++m_nStamp * 10), QFileDevice::FileModificationTime));
}

void TestAlarmHostIconManager::WriteSkin(const QString& strSkin, const QColor& colour)
{
    for (int i = 0; i < AlarmHostIconManager::ICON_SLOT_COUNT; ++i)
        if (!IsFileless(i))
            WriteIcon(strSkin, i, colour);
}

void TestAlarmHostIconManager::emptyBeforeFirstLoad()
{
    for (int i = 0; i < AlarmHostIconManager::ICON_SLOT_COUNT; ++i)
        QVERIFY(AlarmHostIconManager::GetPixmap(i).isNull());
}

void TestAlarmHostIconManager::subSystemIcon_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("icon");
    QTest::newRow("normal") << int(AlarmHostUI::STATE_NORMAL) << 4;
    QTest::newRow("arm") << int(AlarmHostUI::STATE_ARM) << 6;
    QTest::newRow("subsystem arm") << int(AlarmHostUI::STATE_SUBSYSTEM_ARM) << 6;
    QTest::newRow("disarm") << int(AlarmHostUI::STATE_DISARM) << 9;
    QTest::newRow("subsystem disarm") << int(AlarmHostUI::STATE_SUBSYSTEM_DISARM) << 9;
    QTest::newRow("bypass") << int(AlarmHostUI::STATE_BYPASS) << 7;
    QTest::newRow("part arm") << int(AlarmHostUI::STATE_SUBSYSTEM_PART_ARM) << 8;
    QTest::newRow("zero") << 0 << 4;
    // Each of these two flags alone gives 6, but together they give 4, the same as normal: the
    // state is matched as a whole value and not bit by bit.
    QTest::newRow("combination") << int(AlarmHostUI::STATE_SUBSYSTEM_ARM | AlarmHostUI::STATE_ARM) << 4;
    QTest::newRow("alarm") << int(AlarmHostUI::STATE_ALARM) << 4;
    QTest::newRow("isolate") << int(AlarmHostUI::STATE_ISOLATE) << 4;
    QTest::newRow("none") << -1 << 4;
}

void TestAlarmHostIconManager::subSystemIcon()
{
    QFETCH(int, state);
    QFETCH(int, icon);
    QCOMPARE(AlarmHostIconManager::GetSubSystemIcon(state), icon);
}

void TestAlarmHostIconManager::subSystemNodeIcon_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("icon");
    QTest::newRow("alarm") << 0x008 << int(AlarmHostUI::ICON_TREE_SUBSYSTEM_ALARM);
    // Here, unlike in GetSubSystemIcon, bits count: 0x048 is 0x040 (armed) with 0x008 (alarm), and
    // 0x108 is 0x100 with 0x008. The alarm bit wins over the arming state in both.
    QTest::newRow("armed with alarm") << 0x048 << int(AlarmHostUI::ICON_TREE_SUBSYSTEM_ALARM);
    QTest::newRow("part armed with alarm") << 0x108 << int(AlarmHostUI::ICON_TREE_SUBSYSTEM_ALARM);
    QTest::newRow("armed") << 0x040 << int(AlarmHostUI::ICON_TREE_SUBSYSTEM_ARMED);
    QTest::newRow("disarmed") << 0x080 << int(AlarmHostUI::ICON_TREE_SUBSYSTEM_DISARMED);
    // All bits of -1 are set, the alarm bit 0x008 too, yet the plain subsystem icon is expected.
    // So -1 has to be told apart before any bit is tested.
    QTest::newRow("none") << -1 << int(AlarmHostUI::ICON_TREE_SUBSYSTEM);
}

void TestAlarmHostIconManager::subSystemNodeIcon()
{
    QFETCH(int, state);
    QFETCH(int, icon);
    QCOMPARE(AlarmHostIconManager::GetSubSystemNodeIcon(state), icon);
}

void TestAlarmHostIconManager::outOfRangeAndFilelessSlots()
{
    AlarmHostIconManager::LoadIcons();
    QVERIFY(AlarmHostIconManager::GetPixmap(-1).isNull());
    QVERIFY(AlarmHostIconManager::GetPixmap(AlarmHostIconManager::ICON_SLOT_COUNT).isNull());
    // The lowest int shows that the lower bound holds for any negative number, not just for the -1
    // next to the range.
    QVERIFY(AlarmHostIconManager::GetPixmap(INT_MIN).isNull());
    for (int index : s_arrFileless) {
        QVERIFY(AlarmHostIconManager::IconPath(index).isEmpty());
        QVERIFY2(AlarmHostIconManager::GetPixmap(index).isNull(), qPrintable(QString::number(index)));
    }
}

void TestAlarmHostIconManager::defaultSkinHasEveryFile()
{
    // The tests run in bin/, where the build put the default skin.
    CommonFun::SetCurrentSkin(QStringLiteral("theme1"));
    AlarmHostIconManager::LoadIcons();
    for (int i = 0; i < AlarmHostIconManager::ICON_SLOT_COUNT; ++i) {
        if (IsFileless(i))
            continue;
        const QPixmap pixmap = AlarmHostIconManager::GetPixmap(i);
        QVERIFY2(!pixmap.isNull(), qPrintable(AlarmHostIconManager::IconPath(i)));
        // Tree icons sit in two ranges, at the start and at the end of the table; tiles and then
        // buttons lie between them. A slot added in the middle has to fall on the right side of
        // ICON_BTN_ZONE_ARM to get the width expected here, 56 before it and 24 from it on.
        const bool bTree = i <= AlarmHostUI::ICON_TREE_NODE_INACTIVE || i >= AlarmHostUI::ICON_TREE_SUBSYSTEM_ALARM;
        const int nExpected = bTree ? 16
                              : i < AlarmHostUI::ICON_BTN_ZONE_ARM ? 56 : 24;
        QCOMPARE(pixmap.width(), nExpected);
    }
    QVERIFY(!QPixmap(QStringLiteral("./Skin/theme1/DevCfg/RightButton.png")).isNull());
    QVERIFY(!QPixmap(QStringLiteral("./Skin/theme1/DevCfg/DownButton.png")).isNull());
    QVERIFY(QFile::exists(QStringLiteral("./Skin/theme1/AlarmHostUI/AlarmHost.css")));
}

void TestAlarmHostIconManager::pathForSkinBlue()
{
    EnterTempDir();
    CommonFun::SetCurrentSkin(QStringLiteral("Blue"));
    // Nothing has been written to the new directory yet, so the path is built from the skin name
    // and the slot alone, whether or not the file exists.
    QCOMPARE(AlarmHostIconManager::IconPath(0), QStringLiteral("./Skin/Blue/AlarmHostUI/AlarmHostOnline.png"));
    QCOMPARE(AlarmHostIconManager::IconPath(8), QStringLiteral("./Skin/Blue/AlarmHostUI/Subsystempanglu.png"));

    WriteIcon(QStringLiteral("Blue"), 0, Qt::blue);
    AlarmHostIconManager::LoadIcons();
    QCOMPARE(CentreColour(AlarmHostIconManager::GetPixmap(0)), QColor(Qt::blue));
    QVERIFY(AlarmHostIconManager::GetPixmap(1).isNull());   // no such file in this skin
}

void TestAlarmHostIconManager::skinChangeReachesNewPixmaps()
{
    EnterTempDir();
    WriteSkin(QStringLiteral("A"), Qt::red);
    WriteSkin(QStringLiteral("B"), Qt::green);

    CommonFun::SetCurrentSkin(QStringLiteral("A"));
    AlarmHostIconManager::LoadIcons();
    const QPixmap oldTile = AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_ARMED);
    QCOMPARE(CentreColour(oldTile), QColor(Qt::red));

    CommonFun::SetCurrentSkin(QStringLiteral("B"));
    AlarmHostIconManager::LoadIcons();
    // Compared straight after LoadIcons, without waiting: a change of skin has to be seen by the
    // load itself, while a changed file within one skin may need the event loop first.
    for (int i = 0; i < AlarmHostIconManager::ICON_SLOT_COUNT; ++i)
        if (!IsFileless(i))
            QCOMPARE(CentreColour(AlarmHostIconManager::GetPixmap(i)), QColor(Qt::green));
    QCOMPARE(CentreColour(oldTile), QColor(Qt::red));   // what a view already holds stays

    // Back to A: its files are unchanged, and its pictures come back.
    CommonFun::SetCurrentSkin(QStringLiteral("A"));
    AlarmHostIconManager::LoadIcons();
    QCOMPARE(CentreColour(AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_ARMED)), QColor(Qt::red));

    // A skin without a folder leaves every slot null.
    CommonFun::SetCurrentSkin(QStringLiteral("Missing"));
    AlarmHostIconManager::LoadIcons();
    for (int i = 0; i < AlarmHostIconManager::ICON_SLOT_COUNT; ++i)
        QVERIFY(AlarmHostIconManager::GetPixmap(i).isNull());
}

void TestAlarmHostIconManager::replacedFileReachesNextLoad()
{
    EnterTempDir();
    CommonFun::SetCurrentSkin(QStringLiteral("S"));
    WriteSkin(QStringLiteral("S"), Qt::red);
    AlarmHostIconManager::LoadIcons();
    // A copy held across the reload, as a view would hold it. It has to stay red at the end, so a
    // reload may put a new pixmap in the slot but not paint over the old one.
    const QPixmap oldTile = AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_ALARM);

    WriteIcon(QStringLiteral("S"), AlarmHostUI::ICON_ZONE_ALARM, Qt::yellow);
    // The table hears of the change through the event loop.
    QTRY_COMPARE(LoadAndCentreColour(AlarmHostUI::ICON_ZONE_ALARM), QColor(Qt::yellow));
    QCOMPARE(CentreColour(AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_ARMED)), QColor(Qt::red));
    QCOMPARE(CentreColour(oldTile), QColor(Qt::red));
}

void TestAlarmHostIconManager::repeatedLoadDecodesNothing()
{
    EnterTempDir();
    CommonFun::SetCurrentSkin(QStringLiteral("S"));
    WriteSkin(QStringLiteral("S"), Qt::red);

    // DecodeCount keeps running through the whole process, so only the difference from a value
    // taken just before means anything.
    int nBefore = AlarmHostIconManager::DecodeCount();
    AlarmHostIconManager::LoadIcons();
    QCOMPARE(AlarmHostIconManager::DecodeCount() - nBefore, 35);   // each distinct file once: the 33 of the original slots and the two alarm pictures of the tree
    const qint64 nKey = AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_ARMED).cacheKey();

    nBefore = AlarmHostIconManager::DecodeCount();
    AlarmHostIconManager::LoadIcons();
    AlarmHostIconManager::LoadIcons();
    QCOMPARE(AlarmHostIconManager::DecodeCount() - nBefore, 0);
    // An equal cacheKey means the slot still holds the very same pixmap, not an equal one made
    // anew.
    QCOMPARE(AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_ARMED).cacheKey(), nKey);

    // One changed file is decoded once, even though two slots show it.
    WriteIcon(QStringLiteral("S"), AlarmHostUI::ICON_TREE_SUBSYSTEM_BYPASS, Qt::cyan);
    // Taken after the write and before the first load that could see it. QTRY_COMPARE may load
    // many times until the change is noticed, and all those loads together may add just one
    // decode.
    nBefore = AlarmHostIconManager::DecodeCount();
    QTRY_COMPARE(LoadAndCentreColour(AlarmHostUI::ICON_TREE_SUBSYSTEM_BYPASS), QColor(Qt::cyan));
    AlarmHostIconManager::LoadIcons();
    QCOMPARE(AlarmHostIconManager::DecodeCount() - nBefore, 1);
    QCOMPARE(CentreColour(AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_TREE_SUBSYSTEM_PART_ARMED)), QColor(Qt::cyan));

    // The same relative path in another working directory is another file.
    const QString strFirst = QDir::currentPath();
    QTemporaryDir other;
    QVERIFY(QDir::setCurrent(other.path()));
    WriteIcon(QStringLiteral("S"), AlarmHostUI::ICON_ZONE_ARMED, Qt::magenta);
    // No event loop runs between the change of directory and this load, so the table has to notice
    // the new directory on its own. Only one icon was written there, which is why the alarm slot
    // is expected to be null below.
    AlarmHostIconManager::LoadIcons();
    QCOMPARE(CentreColour(AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_ARMED)), QColor(Qt::magenta));
    QVERIFY(AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_ALARM).isNull());
    // Has to come before the end of the function, where the second temporary directory is deleted.
    QVERIFY(QDir::setCurrent(strFirst));
}

void TestAlarmHostIconManager::missingAndBrokenFiles()
{
    EnterTempDir();
    CommonFun::SetCurrentSkin(QStringLiteral("S"));
    WriteIcon(QStringLiteral("S"), AlarmHostUI::ICON_ZONE_NORMAL, Qt::red);
    AlarmHostIconManager::LoadIcons();
    QVERIFY(!AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_NORMAL).isNull());
    QVERIFY(AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_BYPASS).isNull());

    // A file that appears later is picked up.
    WriteIcon(QStringLiteral("S"), AlarmHostUI::ICON_ZONE_BYPASS, Qt::green);
    QTRY_COMPARE(LoadAndCentreColour(AlarmHostUI::ICON_ZONE_BYPASS), QColor(Qt::green));

    // A file that cannot be decoded leaves the slot null; a removed one too.
    {
        // The inner block closes the file, and so writes out its text, before the next load reads
        // it. This write is not stamped by WriteIcon, so the file's time goes back from a future
        // value to the present, and the table still has to notice it.
        QFile file(AlarmHostIconManager::IconPath(AlarmHostUI::ICON_ZONE_NORMAL));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a picture");
    }
    QVERIFY(QFile::remove(AlarmHostIconManager::IconPath(AlarmHostUI::ICON_ZONE_BYPASS)));
    // The comma expression loads first and then tests both slots, again on each try. The extra
    // parentheses keep the macro from taking the comma as the end of its argument.
    QTRY_VERIFY((AlarmHostIconManager::LoadIcons(), AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_NORMAL).isNull()
                 && AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_BYPASS).isNull()));
    QVERIFY(AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_NORMAL).isNull());
    QVERIFY(AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_BYPASS).isNull());
}

QTEST_MAIN(TestAlarmHostIconManager)
#include "tst_AlarmHostIconManager.moc"
