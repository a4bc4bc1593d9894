#pragma once
#include <QObject>

namespace UICommonMdl { class CIniFile; }

namespace AlarmHostUI {

// Reads the client's settings for the page from its "SystemConfig.ini": the start page, and
// in the page's own group the confirmation of site-wide commands and the tree's width.
class CSystemManager : public QObject
{
    Q_OBJECT
public:
    explicit CSystemManager(QObject* pParent = nullptr);
    ~CSystemManager() override;

    int GetInitialPage() const;
    bool GetConfirmSiteCommands() const;
    int GetTreeWidth() const;

public slots:
    void OnTreeWidthChanged(int nWidth);

private:
    UICommonMdl::CIniFile* m_pIniFile;
    int m_nInitialPage;
    bool m_bConfirmSiteCommands;
    int m_nTreeWidth;
};

} // namespace AlarmHostUI
