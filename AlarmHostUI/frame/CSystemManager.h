#pragma once
#include <QObject>

namespace UICommonMdl { class CIniFile; }

namespace AlarmHostUI {

// Reads the client's start-page setting from its "SystemConfig.ini".
class CSystemManager : public QObject
{
    Q_OBJECT
public:
    explicit CSystemManager(QObject* pParent = nullptr);
    ~CSystemManager() override;

    int GetInitialPage() const;

private:
    UICommonMdl::CIniFile* m_pIniFile;
    int m_nInitialPage;
};

} // namespace AlarmHostUI
