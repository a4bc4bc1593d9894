#pragma once
#include <vector>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include "host/LmPluginAPI.h"

class QObject;
class QPluginLoader;
class QWidget;

namespace AlarmHostClient {

// Loads the page plug-ins of a folder and drives them as the surveillance client does.
class PluginHost
{
public:
    struct Page
    {
        QString strFile;
        QObject* pInstance = nullptr;
        LmPluginAPI::IClientUIPluginAPI* pPlugin = nullptr;
        LmPluginAPI::IAbstractUI* pUI = nullptr;
        LmPluginAPI::IAbstractWidget* pPage = nullptr;
        QPointer<QWidget> pWidget;
    };

    PluginHost() = default;
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Loads every library of the folder and keeps the ones that are client page plug-ins.
    // listSkipped gets one line per library left out, with the reason. Gives the number kept.
    int LoadFolder(const QString& strFolder, QStringList& listSkipped);

    // Hands the services to every plug-in, then makes each one's page and its widget.
    void CreatePages(const std::vector<LmPluginAPI::IAbstractResourceManager*>& vecServices);

    const QList<Page>& Pages() const { return m_listPages; }

    // ReleaseUI on every plug-in. The page widgets are the host's: destroy them before.
    void Release();

private:
    QList<Page> m_listPages;
    // Kept so that the libraries stay loaded for the life of the process.
    QList<QPluginLoader*> m_listLoaders;
    bool m_bReleased = false;
};

} // namespace AlarmHostClient
