/*
 * Loads the built plug-in library at run time and uses it as a host would: hand over services,
 * create a factory, ask it for its page, take the page's widget, release. One loader, and with it
 * one plug-in object, serves the whole run, so state left in the plug-in by one test is still
 * there for the next; tests that create a factory therefore finish with ReleaseUI. A widget once
 * handed out is not covered by that release, and the test that took it deletes it.
 */
#include <QtTest>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QWidget>
#include "host/LmPluginAPI.h"
#include "Simulation.h"

using LmPluginAPI::IAbstractResourceManager;
using LmPluginAPI::IAbstractUI;
using LmPluginAPI::IAbstractWidget;
using LmPluginAPI::IClientUIPluginAPI;

namespace {

// A host service of some other kind; counts how often the plug-in asks its name.
class CountingService : public IAbstractResourceManager
{
public:
    explicit CountingService(const std::string& strName) : m_strName(strName) {}
    // Counting in the getter makes the plug-in's searches visible from outside: each visit to this
    // entry by a lookup adds one.
    std::string GetName() override { ++m_nNameCalls; return m_strName; }
    int m_nNameCalls = 0;

private:
    std::string m_strName;
};

// The library is expected in a plugins folder beside the test program, under its Linux file name,
// so the build has to place it there.
QString PluginPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/libAlarmHostUI.so");
}

} // namespace

class tst_FramePlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void metadata();
    void instanceAndCast();
    void answers_data();
    void answers();
    void serviceAddedTwiceKeptOnce();
    void factoryMakesOnePage();
    void findWidgetByExactName_data();
    void findWidgetByExactName();
    void releaseUi();
    void releaseAndCreateAgain();
    void pageOnSimulatedServices();

private:
    IClientUIPluginAPI* Plugin();
    // Shared by the tests, which all reach the same root object through it. The tests do not
    // unload it, so pointers from Plugin stay usable from one test to the next.
    QPluginLoader m_loader;
};

// When this function fails, Qt Test skips the remaining tests, so they can rely on a loaded
// library. The path and the loader's error text are given as messages because a bare failure would
// not tell a missing file from an unresolved symbol.
void tst_FramePlugin::initTestCase()
{
    QVERIFY2(QFileInfo::exists(PluginPath()), qPrintable(PluginPath()));
    m_loader.setFileName(PluginPath());
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
}

// Gives null when there is no instance or when it does not offer the interface.
IClientUIPluginAPI* tst_FramePlugin::Plugin()
{
    return qobject_cast<IClientUIPluginAPI*>(m_loader.instance());
}

void tst_FramePlugin::metadata()
{
    const QJsonObject meta = m_loader.metaData();
    QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("org.qt-project.Qt.QStyleFactoryInterface"));
    QCOMPARE(meta.value(QStringLiteral("className")).toString(), QStringLiteral("CAlarmHostUIPlugin"));
    // The plug-in's own JSON sits under "MetaData", one level below the fields that Qt adds, such
    // as the IID and the class name.
    const QJsonArray keys = meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
    QCOMPARE(keys.size(), 1);
    QCOMPARE(keys.at(0).toString(), QStringLiteral("AlarmHostUI"));
    // Built against the Qt of this machine, 5.15.
    const int nVersion = meta.value(QStringLiteral("version")).toInt();
    // The version is packed as one byte each for major, minor and patch. For 5.15 it begins
    // 0x050f, so shifting by 16 gives 5, and shifting by 8 and masking gives 15.
    QCOMPARE(nVersion >> 16, 5);
    QCOMPARE((nVersion >> 8) & 0xff, QT_VERSION_MINOR);
}

void tst_FramePlugin::instanceAndCast()
{
    QObject* pInstance = m_loader.instance();
    QVERIFY(pInstance);
    QCOMPARE(pInstance->parent(), static_cast<QObject*>(nullptr));
    QCOMPARE(m_loader.instance(), pInstance);
    // Equal counts mean that the plug-in class adds no signals, slots, invokable methods or
    // properties to QObject; the host has just the interface to work with.
    QCOMPARE(pInstance->metaObject()->methodCount(), QObject::staticMetaObject.methodCount());
    QCOMPARE(pInstance->metaObject()->propertyCount(), QObject::staticMetaObject.propertyCount());

    // The interface can be asked for by its identifier or by its class name, and both must lead to
    // the same address. That address may differ from pInstance, as the interface is a separate
    // base class, hence the comparison as void pointers.
    void* pById = pInstance->qt_metacast("com.LmPluginAPI.IClientUIPluginAPI(1.0)");
    void* pByName = pInstance->qt_metacast("LmPluginAPI::IClientUIPluginAPI");
    QVERIFY(pById);
    QCOMPARE(pByName, pById);
    QCOMPARE(static_cast<void*>(qobject_cast<IClientUIPluginAPI*>(pInstance)), pById);
    // The identifier in the metadata is a label for the loader; the object does not implement that
    // interface, so the cast has to fail.
    QCOMPARE(pInstance->qt_metacast("org.qt-project.Qt.QStyleFactoryInterface"), static_cast<void*>(nullptr));
}

void tst_FramePlugin::answers_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::newRow("GetPluginName") << "GetPluginName" << "AlarmHostUI";
    QTest::newRow("GetRight") << "GetRight" << "907";
    QTest::newRow("GetFlagA") << "GetFlagA" << "false";
    QTest::newRow("GetFlagB") << "GetFlagB" << "true";
    // Holds because no test that runs earlier creates a factory: Qt Test runs the functions in the
    // order of their declaration. Moving this test behind the others makes it depend on their
    // ReleaseUI.
    QTest::newRow("GetUI at start") << "GetUI" << "null";
}

void tst_FramePlugin::answers()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    IClientUIPluginAPI* pPlugin = Plugin();
    QVERIFY(pPlugin);
    // Called ahead of each question, so the expected answers also show that the hook does not
    // alter them.
    pPlugin->RunHook();
    QString strGot;
    if (question == QLatin1String("GetPluginName"))
        strGot = QString::fromStdString(pPlugin->GetPluginName());
    else if (question == QLatin1String("GetRight"))
        strGot = QString::fromStdString(pPlugin->GetRight());
    else if (question == QLatin1String("GetFlagA"))
        strGot = pPlugin->GetFlagA() ? "true" : "false";
    else if (question == QLatin1String("GetFlagB"))
        strGot = pPlugin->GetFlagB() ? "true" : "false";
    else if (question == QLatin1String("GetUI"))
        strGot = pPlugin->GetUI() ? "set" : "null";
    QCOMPARE(strGot, answer);
}

void tst_FramePlugin::serviceAddedTwiceKeptOnce()
{
    IClientUIPluginAPI* pPlugin = Plugin();
    CountingService other("Other");
    QVERIFY(pPlugin->AddResourceManager(&other));
    // Adding the same service again is reported as a success, although the list must not grow.
    QVERIFY(pPlugin->AddResourceManager(&other));

    // The page looks up two services by name; with one entry in the list it asks it twice.
    IAbstractUI* pUI = pPlugin->CreateUI();
    IAbstractWidget* pPage = pUI->CreateWidget();
    QVERIFY(pPage);
    QPointer<QWidget> pWidget = pPage->GetWidget();
    QVERIFY(pWidget);
    // Two lookups over one entry make 2 calls; a duplicate entry would make 4. The name "Other"
    // matches neither lookup, so no search stops early, and the exact count also shows that adding
    // a service does not ask its name.
    QCOMPARE(other.m_nNameCalls, 2);
    pPlugin->ReleaseUI();
    QVERIFY(pWidget);   // the host's once given
    delete pWidget;
}

void tst_FramePlugin::factoryMakesOnePage()
{
    IClientUIPluginAPI* pPlugin = Plugin();
    IAbstractUI* pUI = pPlugin->CreateUI();
    QVERIFY(pUI);
    QCOMPARE(pPlugin->GetUI(), pUI);
    IAbstractWidget* pPage = pUI->CreateWidget();
    QVERIFY(pPage);
    // A factory gives out its page once. Later calls return null, so a host has to keep the first
    // pointer or use FindWidget.
    QCOMPARE(pUI->CreateWidget(), static_cast<IAbstractWidget*>(nullptr));

    QCOMPARE(QString::fromStdString(pPage->GetWidgetName()), QStringLiteral("AlarmHostUI"));
    QCOMPARE(pPage->GetTitle(), QStringLiteral("AlarmHost"));
    QCOMPARE(pPage->GetDetail(), QStringLiteral("AlarmHostDetail"));
    QCOMPARE(pPage->GetTabName(), QStringLiteral("AlarmHostTabName"));
    QCOMPARE(pPage->GetMenuName(), QStringLiteral("AlarmHostMenuName"));
    QVERIFY(pPage->GetTitleIcon().isNull());
    QVERIFY(pPage->GetTabIcon().isNull());
    QVERIFY(pPage->GetMenuIcon().isNull());
    QVERIFY(!pPage->GetExtraData().isValid());
    QVERIFY(!pPage->GetExtraFlag());
    pPlugin->ReleaseUI();
}

void tst_FramePlugin::findWidgetByExactName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("exact") << "AlarmHostUI" << true;
    QTest::newRow("lower case") << "alarmhostui" << false;
    QTest::newRow("trailing space") << "AlarmHostUI " << false;
    QTest::newRow("prefix") << "AlarmHost" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_FramePlugin::findWidgetByExactName()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    IClientUIPluginAPI* pPlugin = Plugin();
    IAbstractUI* pUI = pPlugin->CreateUI();
    // The name is the right one, but there is nothing to find until CreateWidget has made the
    // page.
    QCOMPARE(pUI->FindWidget("AlarmHostUI"), static_cast<IAbstractWidget*>(nullptr));
    IAbstractWidget* pPage = pUI->CreateWidget();
    QCOMPARE(pUI->FindWidget(name.toStdString()), found ? pPage : nullptr);
    pPlugin->ReleaseUI();
}

void tst_FramePlugin::releaseUi()
{
    IClientUIPluginAPI* pPlugin = Plugin();
    pPlugin->CreateUI();
    QVERIFY(pPlugin->GetUI());
    pPlugin->ReleaseUI();
    QCOMPARE(pPlugin->GetUI(), static_cast<IAbstractUI*>(nullptr));
    // A second release must be harmless, as a host may call it without knowing whether a factory
    // exists.
    pPlugin->ReleaseUI();   // nothing left to give back
    QCOMPARE(pPlugin->GetUI(), static_cast<IAbstractUI*>(nullptr));
}

void tst_FramePlugin::releaseAndCreateAgain()
{
    // A host may make a second factory, and hand services over again after ReleaseUI.
    IClientUIPluginAPI* pPlugin = Plugin();
    IAbstractUI* pFirst = pPlugin->CreateUI();
    IAbstractWidget* pFirstPage = pFirst->CreateWidget();
    IAbstractUI* pSecond = pPlugin->CreateUI();
    QCOMPARE(pPlugin->GetUI(), pSecond);
    QCOMPARE(pFirst->FindWidget("AlarmHostUI"), pFirstPage);   // the first one still answers
    QVERIFY(pSecond->CreateWidget());
    // Both factories exist at this point, and neither pointer nor the pages made from them are
    // used after the release.
    pPlugin->ReleaseUI();

    CountingService other("Other");
    QVERIFY(pPlugin->AddResourceManager(&other));
    IAbstractWidget* pPage = pPlugin->CreateUI()->CreateWidget();
    QVERIFY(pPage);
    pPlugin->ReleaseUI();
}

void tst_FramePlugin::pageOnSimulatedServices()
{
    // Declared first so that it outlives the widget, whose panel observes its services.
    AlarmSim::Simulation sim(AlarmSim::DefaultScenario());
    IClientUIPluginAPI* pPlugin = Plugin();
    QVERIFY(pPlugin->AddResourceManager(sim.DeviceFunctionResource()));
    QVERIFY(pPlugin->AddResourceManager(sim.RimoResource()));
    IAbstractWidget* pPage = pPlugin->CreateUI()->CreateWidget();
    QWidget* pWidget = pPage->GetWidget();
    QVERIFY(pWidget);
    QCOMPARE(pPage->GetWidget(), pWidget);
    // Both services found by name across the module boundary: the panel watches the hosts.
    QVERIFY(sim.Log().Count(QStringLiteral("WatchAlarmHost")) > 0);
    QVERIFY(sim.ObserverCount() > 0);
    // The factory is released while the widget is still alive and watching. Deleting the widget
    // afterwards must still bring the observer count to 0, so its cleanup cannot depend on the
    // factory or its page.
    pPlugin->ReleaseUI();
    delete pWidget;
    QCOMPARE(sim.ObserverCount(), 0);
}

QTEST_MAIN(tst_FramePlugin)
#include "tst_FramePlugin.moc"
