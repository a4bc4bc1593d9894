#include "frame/QAlarmHostCtrl.h"
#include "frame/PageDataFolder.h"
#include "frame/PageLog.h"
#include <QCoreApplication>
#include <QFile>
#include "frame/CSystemManager.h"
#include "frame/QRecoverSubWndBase.h"
#include "LmGUI/LmRecoverRequestEvent.h"
#include "UICommonMdl/CommonFun.h"
#include "panel/AlarmHostDfcAreaWidget.h"
#include "ui_QAlarmHostCtrl.h"

namespace AlarmHostUI {

namespace {
// The start page whose recovery the host may ask for, and the host's request code for it.
const int INITIAL_PAGE_RECOVERABLE = 4;
const int RECOVER_REQUEST_CODE = 106;
}

QAlarmHostCtrl::QAlarmHostCtrl(QWidget* pParent)
    : QWidget(pParent, Qt::WindowFlags()), m_pUi(new ::Ui::QAlarmHostCtrl), m_nInitialPage(0)
{
    m_pUi->setupUi(this);

    // Where the skin is: the application's folder unless the host's settings name another.
    PageDataFolder::ReadSetting();
    const QString strSkin = UICommonMdl::CommonFun::GetCurrnetSkin();
    const QString strFolder = PageDataFolder::Root() + QStringLiteral("/Skin/%1/AlarmHostUI").arg(strSkin);
    QFile file(QStringLiteral("%1/%2").arg(strFolder, QStringLiteral("AlarmHost.css")));
    if (file.open(QIODevice::ReadOnly))
        setStyleSheet(PageDataFolder::RebaseStyleSheet(QString::fromUtf8(file.readAll())));
    else
        qCWarning(lcPage, "%s: %s; the page runs unstyled", qPrintable(file.fileName()), qPrintable(file.errorString()));

    auto* pSystemManager = new CSystemManager(this);
    m_nInitialPage = pSystemManager->GetInitialPage();

    AlarmHostDfcAreaWidget* pPanel = m_pUi->QAlarmHostMainWidget;
    pPanel->SetConfirmSiteCommands(pSystemManager->GetConfirmSiteCommands());
    if (pSystemManager->GetTreeWidth() > 0)
        pPanel->SetTreeWidth(pSystemManager->GetTreeWidth());
    connect(pPanel, SIGNAL(signalTreeWidthChanged(int)), pSystemManager, SLOT(OnTreeWidthChanged(int)));
    pPanel->SetZonePaneHeight(pSystemManager->GetZonePaneHeight());
    connect(pPanel, SIGNAL(signalZonePaneHeightChanged(int)), pSystemManager, SLOT(OnZonePaneHeightChanged(int)));
}

QAlarmHostCtrl::~QAlarmHostCtrl()
{
    // The panel is a child widget, destroyed only after this body, so it is detached while it and
    // m_pUi are still alive.
    if (AlarmHostDfcAreaWidget* pPanel = m_pUi->QAlarmHostMainWidget)
        pPanel->DetachService();
    delete m_pUi;
}

int QAlarmHostCtrl::Init(KelvoLogic::IDeviceManager* pDeviceManager, void* pAuxiliaryManager,
                         DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    if (!pDeviceManager || !pAuxiliaryManager || !pDeviceFunction)
        return -1;
    m_pUi->QAlarmHostMainWidget->Init(pDeviceManager, pAuxiliaryManager, pDeviceFunction);
    return 0;
}

void QAlarmHostCtrl::customEvent(QEvent* pEvent)
{
    if (!pEvent || pEvent->type() != static_cast<QEvent::Type>(LmGUI::LmRecoverRequestEvent::RecoverRequestType))
        return;
    // With another start page, such as the default 0, the request stays unanswered and *ppResult
    // is untouched.
    if (m_nInitialPage != INITIAL_PAGE_RECOVERABLE)
        return;
    // Only the host's request event carries the fields below; any other event of that type is
    // not read past its end.
    auto* pRequest = dynamic_cast<LmGUI::LmRecoverRequestEvent*>(pEvent);
    if (!pRequest || pRequest->nRequestCode != RECOVER_REQUEST_CODE || !pRequest->ppResult)
        return;
    auto* pRecord = new QRecoverSubWndBase;
    pRecord->m_nType = 5;
    pRecord->m_nId = pRequest->nId;
    pRecord->m_strClassName = "QRecoverSubWndBase";
    // isHidden looks at this widget's own state: if only a parent is hidden, the record still says
    // visible.
    pRecord->m_bVisible = !isHidden();
    *pRequest->ppResult = pRecord;
}

} // namespace AlarmHostUI
