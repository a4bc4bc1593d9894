/*
 * Checks that the icon table serves pictures of double density when the application runs at a
 * scale of 2, and the plain picture where a skin has no @2x one. The scale is fixed when the
 * QApplication is built, so these tests need a process and a main of their own. Both tests set the
 * skin themselves, as there is no init or cleanup here.
 */
#include <QtTest>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include "icons/AlarmHostIconManager.h"
#include "UICommonMdl/CommonFun.h"

using AlarmHostUI::AlarmHostIconManager;
using UICommonMdl::CommonFun;

// The icon table on a screen of twice the density, as the client runs with QT_SCALE_FACTOR=2.
class TestAlarmHostIconManager2x : public QObject
{
    Q_OBJECT
private slots:
    void twiceSizePictures_data();
    void twiceSizePictures();
    void fallsBackToPlainPicture();
};

void TestAlarmHostIconManager2x::twiceSizePictures_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");   // in device-independent pixels
    QTest::newRow("tree host") << int(AlarmHostUI::ICON_HOST_ONLINE) << 16;
    QTest::newRow("tree host in alarm") << int(AlarmHostUI::ICON_HOST_ALARM) << 16;
    QTest::newRow("zone tile") << int(AlarmHostUI::ICON_ZONE_ALARM) << 56;
    QTest::newRow("subsystem tile") << int(AlarmHostUI::ICON_SUBSYSTEM_ARMED) << 56;
    QTest::newRow("button") << int(AlarmHostUI::ICON_BTN_ISOLATE) << 24;
}

void TestAlarmHostIconManager2x::twiceSizePictures()
{
    QFETCH(int, index);
    QFETCH(int, size);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    // The tests run in bin/, where the build put the default skin with its @2x pictures.
    CommonFun::SetCurrentSkin(QStringLiteral("theme1"));
    AlarmHostIconManager::LoadIcons();
    const QPixmap pixmap = AlarmHostIconManager::GetPixmap(index);
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    // QPixmap::width counts device pixels, so a tile of 56 has to be 112 wide and a tree icon of
    // 16 has to be 32.
    QCOMPARE(pixmap.width(), 2 * size);
    QCOMPARE(pixmap.height(), 2 * size);
}

void TestAlarmHostIconManager2x::fallsBackToPlainPicture()
{
    const QString strOldDir = QDir::currentPath();
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    CommonFun::SetCurrentSkin(QStringLiteral("Plain"));
    const QString strPath = AlarmHostIconManager::IconPath(AlarmHostUI::ICON_ZONE_ARMED);
    QVERIFY(QDir().mkpath(QFileInfo(strPath).path()));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(strPath, "PNG"));

    AlarmHostIconManager::LoadIcons();
    const QPixmap pixmap = AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_ARMED);
    // Directory and skin go back before the comparisons, because a failing QCOMPARE returns at
    // once and would leave the next test in a deleted directory. The pixmap is a copy and needs
    // neither.
    QVERIFY(QDir::setCurrent(strOldDir));
    CommonFun::SetCurrentSkin(QStringLiteral("theme1"));
    QCOMPARE(pixmap.devicePixelRatio(), 1.0);
    QCOMPARE(pixmap.width(), 8);
}

int main(int argc, char** argv)
{
    // The environment variable and both attributes have to be set before the QApplication is
    // constructed, which reads them; set later, the ratio would stay at that of the screen.
    qputenv("QT_SCALE_FACTOR", "2");
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    TestAlarmHostIconManager2x test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AlarmHostIconManager2x.moc"
