// A host built against the installed package: loads the installed page plug-in as the
// surveillance client does, asks it for its page, and shows the page. Exit status 0 when all
// of that worked; otherwise 1 with the step that failed.
#include <cstdio>
#include <memory>
#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QPluginLoader>
#include <QWidget>
#include "host/LmPluginAPI.h"
#include "link/IAlarmHostObserver.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"

namespace {

int Fail(const char* pszStep, const QString& strDetail = QString())
{
    std::fprintf(stderr, "example_host: %s%s%s\n", pszStep, strDetail.isEmpty() ? "" : ": ", qPrintable(strDetail));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared by the host interfaces, defined in the installed platform library.
    AlarmHostUI::RegisterAlarmHostMetaTypes();
    const QDir dir(QStringLiteral(AH_PAGE_PLUGIN_DIR));
    QString strPlugin;
    for (const QString& strName : dir.entryList(QDir::Files, QDir::Name))
        if (QLibrary::isLibrary(strName) && strName.contains(QLatin1String("AlarmHostUI")))
            strPlugin = dir.filePath(strName);
    if (strPlugin.isEmpty())
        return Fail("no page plug-in in", dir.path());

    QPluginLoader loader(strPlugin);
    if (!loader.load())
        return Fail("cannot load the page", loader.errorString());
    auto* pPlugin = qobject_cast<LmPluginAPI::IClientUIPluginAPI*>(loader.instance());
    if (!pPlugin)
        return Fail("the plug-in is no client page plug-in", strPlugin);
    LmPluginAPI::IAbstractUI* pUi = pPlugin->CreateUI();
    LmPluginAPI::IAbstractWidget* pPage = pUi ? pUi->CreateWidget() : nullptr;
    QWidget* pWidget = pPage ? pPage->GetWidget() : nullptr;
    if (!pWidget)
        return Fail("the plug-in gave no page");

    // No device services were handed over: the page is there, and empty.
    pWidget->resize(800, 600);
    pWidget->show();
    QApplication::processEvents();
    // Host and page share the platform library's process-wide services.
    LmSingleton<LmGUI::LmMessageNotify>::Instance();
    std::printf("example_host: loaded %s (%s), page \"%s\", tab \"%s\"\n", qPrintable(strPlugin),
                pPlugin->GetPluginName().c_str(), pPage->GetWidgetName().c_str(), qPrintable(pPage->GetTabName()));
    delete pWidget;
    pPlugin->ReleaseUI();
    return 0;
}
