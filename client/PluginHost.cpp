/*
 * Finds the page plug-ins of a folder, has each make its page, and takes them down again. The
 * order is LoadFolder, CreatePages, destruction of the page widgets by the host, then Release. The
 * list of pages carries each plug-in's pointers from one step to the next. The destructor calls
 * Release itself if nobody has.
 */
#include "PluginHost.h"
#include "ClientLog.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QWidget>

namespace AlarmHostClient {

PluginHost::~PluginHost()
{
    // Has to come first, because it calls into the plug-in objects deleted below.
    Release();
    // The plug-in objects go, the libraries stay mapped: deleting a loader does not unload, and
    // unloading would unmap code that the plug-ins' process-wide objects still use at exit.
    for (Page& page : m_listPages)
        delete page.pInstance;
    m_listPages.clear();
    qDeleteAll(m_listLoaders);
    m_listLoaders.clear();
}

int PluginHost::LoadFolder(const QString& strFolder, QStringList& listSkipped)
{
    const QDir dir(strFolder);
    // Sorting by name fixes the order of the pages, whatever order the file system gives.
    const QFileInfoList listFiles = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    int nLoaded = 0;
    for (const QFileInfo& info : listFiles) {
        const QString strPath = info.absoluteFilePath();
        // Goes by the file name alone. Other files are passed over without a line in listSkipped.
        if (!QLibrary::isLibrary(strPath))
            continue;
        auto* pLoader = new QPluginLoader(strPath);
        if (!pLoader->load()) {
            listSkipped.append(QStringLiteral("%1: not loaded: %2").arg(info.fileName(), pLoader->errorString()));
            delete pLoader;
            continue;
        }
        QObject* pInstance = pLoader->instance();
        // Gives null for a missing instance as well as for an object without the interface, so one
        // check covers both.
        auto* pPlugin = qobject_cast<LmPluginAPI::IClientUIPluginAPI*>(pInstance);
        if (!pPlugin) {
            const QString strClass = pLoader->metaData().value(QStringLiteral("className")).toString();
            listSkipped.append(QStringLiteral("%1: skipped: %2 is not a client page plug-in (no %3 interface)")
                                   .arg(info.fileName(), strClass.isEmpty() ? QStringLiteral("its plug-in") : strClass,
                                        QStringLiteral(LmPluginAPI_IClientUIPluginAPI_iid)));
            // Nothing of this library is kept, so it may be unloaded, unlike the accepted ones.
            pLoader->unload();
            delete pLoader;
            continue;
        }
        qCDebug(lcClient, "page plug-in %s loaded", qPrintable(strPath));
        m_listLoaders.append(pLoader);
        Page page;
        page.strFile = info.fileName();
        page.pInstance = pInstance;
        page.pPlugin = pPlugin;
        m_listPages.append(page);
        ++nLoaded;
    }
    return nLoaded;
}

void PluginHost::CreatePages(const std::vector<LmPluginAPI::IAbstractResourceManager*>& vecServices)
{
    for (Page& page : m_listPages) {
        // The host asks these before anything else; what it does with them is its own business.
        page.pPlugin->GetPluginName();
        page.pPlugin->GetRight();
        page.pPlugin->GetFlagA();
        page.pPlugin->GetFlagB();
        for (LmPluginAPI::IAbstractResourceManager* pService : vecServices)
            page.pPlugin->AddResourceManager(pService);
        // All services have been handed over by now. A null at any step leaves the later pointers
        // null, and the page stays in the list, so users of Pages() must check pWidget.
        page.pUI = page.pPlugin->CreateUI();
        page.pPage = page.pUI ? page.pUI->CreateWidget() : nullptr;
        page.pWidget = page.pPage ? page.pPage->GetWidget() : nullptr;
    }
}

void PluginHost::Release()
{
    // Lets the host release early and the destructor call again without a second ReleaseUI.
    if (m_bReleased)
        return;
    m_bReleased = true;
    for (Page& page : m_listPages) {
        // These pointers came from the plug-in's UI and are dropped before the plug-in is told to
        // release it.
        page.pPage = nullptr;
        page.pUI = nullptr;
        page.pPlugin->ReleaseUI();
    }
}

} // namespace AlarmHostClient
