#include "tiles/DfcAreaWidget.h"
#include "ui_DfcAreaWidget.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include <QPointer>
#include "LmGUI/LmMenu.h"
#include "LmGUI/LmMessageNotify.h"
#include "alarms/CAlarmEventTackle.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"
#include "link/ShownName.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/TileLook.h"
#include "tiles/ZoneStateFacts.h"

namespace AlarmHostUI {

namespace {

// A menu text shows "&" only when doubled; a single one would become a mnemonic.
QString MenuText(QString strName)
{
    return strName.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

enum ZoneAction_e
{
    ACTION_ARM = 1,
    ACTION_DISARM = 3,
    ACTION_BYPASS = 4,
    ACTION_NORMAL = 5,
    ACTION_ISOLATE = 6,
    ACTION_CANCEL_ALARM = 7,
    ACTION_REMOVE_SYSTEM = 9
};

} // namespace

DfcAreaWidget::DfcAreaWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DfcAreaWidget)
    , m_bInSubSystem(false)
    , m_nDeviceId(-1)
    , m_nZoneNo(0)
    , m_bChecked(false)
    , m_nAction(-1)
    , m_pDeviceFunction(nullptr)
    , m_pAlarmHost(nullptr)
    , m_nShownIcon(-1)
    , m_nZoneState(-1)
{
    ui->setupUi(this);
    setFocusPolicy(Qt::StrongFocus);
    ui->labelDfcArea->setTextFormat(Qt::PlainText);
    ui->iconlabel->setTextFormat(Qt::PlainText);
    AlarmHostIconManager::LoadIcons();
    connect(this, SIGNAL(emitRightClicked()), this, SLOT(OnRightClicked()));
    ShowIcon(ICON_ZONE_NORMAL);
}

DfcAreaWidget::~DfcAreaWidget()
{
    if (m_pAlarmHost) {
        m_pAlarmHost->DetachObserver(this);
        m_pAlarmHost = nullptr;
    }
    delete ui;
}

void DfcAreaWidget::SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    if (!pDeviceFunction)
        return;
    m_pDeviceFunction = pDeviceFunction;
    m_pAlarmHost = m_pDeviceFunction->GetAlarmHostFunction();
}

void DfcAreaWidget::SetInfo(const ZoneInfo& info)
{
    m_strName = ShownName::FromUtf8(info.strName);
    m_nZoneState = -1;
    TileLook::ShowName(ui->labelDfcArea, m_strName);
    Describe();
    m_nDeviceId = info.nDeviceId;
    m_nZoneNo = info.nZoneNo;
    m_strCode = ResourceCode::ZoneCode(m_nDeviceId, m_nZoneNo);
}

void DfcAreaWidget::SetInSubSystem(bool bInSubSystem)
{
    m_bInSubSystem = bInSubSystem;
}

void DfcAreaWidget::ClearInfo()
{
    m_strName.clear();
    m_nZoneState = -1;
    TileLook::ShowName(ui->labelDfcArea, QStringLiteral("TextLabel"));
    Describe();
    m_nDeviceId = -1;
    m_nZoneNo = 0;
    m_strCode.clear();
}

void DfcAreaWidget::UpdateIcon(std::string strCode)
{
    ShowIcon(FirstIcon(m_pAlarmHost, strCode, OwnZone(), m_nShownIcon));
}

int DfcAreaWidget::FirstIcon(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, const std::string& strCode,
                             const DeviceEvent& ownZone, int nShown)
{
    if (CAlarmEventTackle::GetInstance()->IsAlarm(strCode))
        return ICON_ZONE_ALARM;
    if (!pAlarmHost)
        return nShown;
    // The state read for the given code is applied under the tile's own code (empty for a
    // zone without a record), as SetState does.
    return NextIcon(pAlarmHost, ownZone, pAlarmHost->GetState(strCode), false, nShown);
}

void DfcAreaWidget::SetState(int nState, bool bRefresh)
{
    m_nZoneState = nState;
    ShowIcon(NextIcon(m_pAlarmHost, OwnZone(), nState, bRefresh, m_nShownIcon));
}

void DfcAreaWidget::ShowState(const ZoneStateFacts& facts)
{
    m_nZoneState = facts.nState;
    ShowIcon(facts.Icon(m_nShownIcon));
}

int DfcAreaWidget::NextIcon(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, const DeviceEvent& zone, int nState,
                            bool bRefresh, int nShown)
{
    CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
    const ZoneStateFacts facts = ZoneStateFacts::Gather(pAlarmHost, pRegister, zone, nState, bRefresh);
    if (facts.Registers())
        pRegister->AddNewAlarm(zone);
    return facts.Icon(nShown);
}

DeviceEvent DfcAreaWidget::OwnZone() const
{
    return HasZone() ? DeviceEvent::OfZone(m_nDeviceId, m_nZoneNo) : DeviceEvent();
}

void DfcAreaWidget::SetChecked(bool bChecked)
{
    m_bChecked = bChecked && HasZone();
    Describe();
    update();
}

bool DfcAreaWidget::IsChecked() const
{
    return m_bChecked;
}

std::string DfcAreaWidget::GetCode() const
{
    return m_strCode;
}

void DfcAreaWidget::Notify(const IAlarmHostObserver::Param& /*param*/)
{
}

void DfcAreaWidget::OnRightClicked()
{
    m_nAction = -1;
    if (m_pAlarmHost) {
        m_mapSubSystems.clear();
        m_pAlarmHost->GetSubSystems(ResourceCode::HostText(m_nDeviceId), m_mapSubSystems);
    }

    // On the heap and guarded: the page may be destroyed while the menu's loop runs.
    QPointer<DfcAreaWidget> guard(this);
    QPointer<LmGUI::LmMenu> pMenu = new LmGUI::LmMenu(this);
    QAction* pArm = pMenu->addAction(tr("DefenceArm"));
    QAction* pDisarm = pMenu->addAction(tr("Disarm"));
    QAction* pBypass = pMenu->addAction(tr("Bypass"));
    QAction* pNormal = pMenu->addAction(tr("Normal"));
    QAction* pIsolate = pMenu->addAction(tr("Isolate"));
    QAction* pCancelAlarm = pMenu->addAction(tr("CancelAlarm"));
    QAction* pRemoveSystem = nullptr;
    QList<QAction*> listSubSystemActions;
    if (m_bInSubSystem) {
        pRemoveSystem = pMenu->addAction(tr("RemoveSystem"));
    } else {
        LmGUI::LmMenu* pSubMenu = new LmGUI::LmMenu(tr("MoveToSystem"), pMenu);
        for (auto it = m_mapSubSystems.cbegin(); it != m_mapSubSystems.cend(); ++it) {
            const std::string& strRaw = it->second.strName;
            const QString strName = QString::fromLocal8Bit(strRaw.c_str(), static_cast<int>(strRaw.size()));
            QAction* pAction = new QAction(MenuText(ShownName::Plain(strName)), pSubMenu);
            // The shown text is escaped; the real name and the number travel with the entry.
            pAction->setData(it->second.nSubSystemId);
            pAction->setProperty("subSystemName", strName);
            pSubMenu->addAction(pAction);
            listSubSystemActions.append(pAction);
        }
        pMenu->addMenu(pSubMenu);
    }

    QAction* pChosen = m_bChecked && HasZone() ? pMenu->exec(QCursor::pos()) : nullptr;
    if (!guard)
        return;   // gone with the page, menu included
    int nOperation = 0;
    bool bRemove = false;
    bool bMove = false;
    QString strMoveTo;
    int nMoveTo = 0;
    if (pChosen) {
        if (pChosen == pArm) {
            m_nAction = ACTION_ARM;
            nOperation = OP_ARM;
        } else if (pChosen == pDisarm) {
            m_nAction = ACTION_DISARM;
            nOperation = OP_DISARM;
        } else if (pChosen == pBypass) {
            m_nAction = ACTION_BYPASS;
            nOperation = OP_BYPASS;
        } else if (pChosen == pNormal) {
            m_nAction = ACTION_NORMAL;
            nOperation = OP_NORMAL;
        } else if (pChosen == pIsolate) {
            m_nAction = ACTION_ISOLATE;
            if (IsInAlarmRegister())
                LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(
                    tr("Isolation is not allowed under the alarm state."));
            else
                nOperation = OP_ISOLATE;
        } else if (pChosen == pCancelAlarm) {
            m_nAction = ACTION_CANCEL_ALARM;
            nOperation = OP_CANCEL_ALARM;
        } else if (pRemoveSystem && pChosen == pRemoveSystem) {
            m_nAction = ACTION_REMOVE_SYSTEM;
            bRemove = true;
        } else if (listSubSystemActions.contains(pChosen)) {
            bMove = true;
            nMoveTo = pChosen->data().toInt();
            strMoveTo = pChosen->property("subSystemName").toString();
        }
    }
    delete pMenu.data();

    if (nOperation != 0 && m_pAlarmHost)
        m_pAlarmHost->SetStatus(ResourceCode::ZoneCode(m_nDeviceId, m_nZoneNo), TARGET_ZONE, nOperation, 0, 0);
    if (bRemove) {
        emit signalRemoveSystem();
    } else if (bMove) {
        m_bInSubSystem = true;
        emit signalMoveToSystem(strMoveTo);
        emit signalMoveToSubSystem(nMoveTo, strMoveTo);
    }
}

void DfcAreaWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!HasZone())
        return;
    if (event->button() == Qt::RightButton) {
        OpenMenu();
    } else if (event->button() == Qt::LeftButton) {
        Toggle();
    }
}

void DfcAreaWidget::keyPressEvent(QKeyEvent* event)
{
    // Space and the menu keys do what the mouse buttons do; arrows go on to the list.
    const bool bMenu = event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (HasZone())
            Toggle();
    } else if (bMenu) {
        event->accept();
        if (HasZone())
            OpenMenu();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void DfcAreaWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void DfcAreaWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void DfcAreaWidget::Toggle()
{
    m_bChecked = !m_bChecked;
    Describe();
    emit emitLeftClicked();
    repaint();
}

void DfcAreaWidget::OpenMenu()
{
    if (!m_bChecked) {
        m_bChecked = true;
        Describe();
    }
    repaint();
    emit emitRightClicked();
}

void DfcAreaWidget::Describe()
{
    TileLook::Describe(this, ui->iconlabel, m_strName, TileLook::ZoneWords(m_nShownIcon, m_nZoneState), m_bChecked);
}

void DfcAreaWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    TileLook::PaintOutline(this, m_bChecked);
}

void DfcAreaWidget::ShowIcon(int nIcon)
{
    const int nBefore = m_nShownIcon;
    TileLook::ShowIcon(ui->iconlabel, m_nShownIcon, nIcon);
    if (m_nShownIcon != nBefore || nIcon == ICON_ZONE_ALARM)
        Describe();
}

bool DfcAreaWidget::IsInAlarmRegister() const
{
    return CAlarmEventTackle::GetInstance()->IsAlarm(m_strCode);
}

} // namespace AlarmHostUI
