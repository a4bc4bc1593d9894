#pragma once
#include <QObject>

namespace UICommonMdl { class CIniFile; }

namespace AlarmHostUI {

// Reads the client's settings for the page from its "SystemConfig.ini": the start page, and
// in the page's own group the confirmation of site-wide commands, the tree's width and
// the zone pane's height.
class CSystemManager : public QObject
{
    Q_OBJECT
public:
    explicit CSystemManager(QObject* pParent = nullptr);
    ~CSystemManager() override;

    int GetInitialPage() const;
    bool GetConfirmSiteCommands() const;
    int GetTreeWidth() const;
    int GetZonePaneHeight() const;

public slots:
    void OnTreeWidthChanged(int nWidth);
    void OnZonePaneHeightChanged(int nHeight);

private:
    UICommonMdl::CIniFile* m_pIniFile;
    int m_nInitialPage;
    bool m_bConfirmSiteCommands;
    int m_nTreeWidth;
    int m_nZonePaneHeight;
};

} // namespace AlarmHostUI
