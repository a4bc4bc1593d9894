/*
 * Ties an "All" check box to the grid of output tiles in both directions. A click on the box
 * switches the outputs through the list, while a change in the tiles is counted again and shown on
 * the box. Init has to come before Setup, since the list needs the managers when it reads the
 * outputs for its tiles. Closing hands the shown states on in one signal.
 */
#include "dialogs/AlarmOutCtrl.h"
#include <vector>
#include "dialogs/AlarmOutChannelCtrl.h"
#include <QApplication>
#include <QPointer>
#include "ui_AlarmOutCtrl.h"
#include "link/AlarmHostCodes.h"
#include "panel/CommandConfirmation.h"
#include "panel/PanelCommand.h"

namespace AlarmHostUI {

AlarmOutCtrl::AlarmOutCtrl()
    : QWidget(nullptr)
    , m_pUi(new Ui::AlarmOutCtrl)
{
    m_pUi->setupUi(this);
    // Holds while the control is a window of its own; setParent in CActionWidget clears the window
    // type, so in a menu it is an ordinary child.
    setWindowFlags(Qt::Popup);
    // clicked is not raised by setCheckState, so showing the count in OnSelectedNumberChange
    // cannot switch outputs.
    connect(m_pUi->m_btncheck, SIGNAL(clicked(bool)), this, SLOT(OnCheckedChange(bool)));
    connect(m_pUi->wgtAlarmList, SIGNAL(signalSelectedChanged()), this, SLOT(OnSelectedNumberChange()));
    setStyleSheet(QStringLiteral("background:rgb(42,46,51)"));
    m_pUi->m_btncheck->setStyleSheet(QStringLiteral("background:rgb(42,46,51)"));
    // A menu that reaches the control by key hands the focus on to "All"; Tab goes on to the tiles.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_pUi->m_btncheck);
    OnSelectedNumberChange();
}

AlarmOutCtrl::~AlarmOutCtrl()
{
    delete m_pUi;
}

void AlarmOutCtrl::Init(KelvoLogic::IDeviceManager* pDeviceManager,
                        DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    if (!pDeviceManager || !pDeviceFunction)
        return;
    m_pUi->wgtAlarmList->Init(pDeviceManager, pDeviceFunction);
    m_pAlarmHost = pDeviceFunction->GetAlarmHostFunction();
}

void AlarmOutCtrl::Setup(int nCount, int64_t llDeviceId)
{
    m_pUi->wgtAlarmList->SetChannels(nCount, llDeviceId);
    // Named tiles are wider: two to a row.
    for (AlarmOutChannelCtrl* pTile : m_pUi->wgtAlarmList->GetChannels()) {
        // One named tile is enough to widen the control, to 224 + 10 + 32 + 12 = 278 pixels.
        if (pTile->width() > AlarmOutChannelCtrl::PLAIN_SIZE) {
            setFixedWidth(2 * AlarmOutChannelCtrl::NAMED_WIDTH + 10 + 2 * 16 + 12);
            break;
        }
    }
    OnSelectedNumberChange();
}

void AlarmOutCtrl::SetConfirmAll(bool bConfirm, const QString& strHostName)
{
    m_bConfirmAll = bConfirm;
    m_strHostName = strHostName;
}

void AlarmOutCtrl::OnCheckedChange(bool)
{
    // A box once set partially checked cycles through three states, so read what the click left.
    const Qt::CheckState state = m_pUi->m_btncheck->checkState();
    // With three states, a click takes partly checked to checked and unchecked to partly checked,
    // both read as on; checked goes to unchecked, read as off.
    const PanelCommand* pCommand = PanelCommand::Find(state == Qt::Unchecked ? ALARM_OUT_ALL_OFF : ALARM_OUT_ALL_ON);
    if (m_bConfirmAll && pCommand->NeedsConfirmation(static_cast<size_t>(m_pUi->wgtAlarmList->GetCount()))) {
        const bool bOff = state == Qt::Unchecked;
        const QString strText = bOff ? tr("Switch all alarm outputs of %1 off?").arg(m_strHostName)
                                     : tr("Switch all alarm outputs of %1 on?").arg(m_strHostName);
        // The control may be destroyed while the question is open, so no member is touched until
        // guard has been tested.
        QPointer<AlarmOutCtrl> guard(this);
        const bool bChosen = CommandConfirmation::Ask(this, strText, bOff ? tr("Switch all off") : tr("Switch all on"));
        if (!guard)
            return;
        if (!bChosen) {
            // Declined: the box shows the outputs as they are.
            OnSelectedNumberChange();
            return;
        }
    }
    // When the device refused some, the box tells how many are on after all.
    if (!m_pUi->wgtAlarmList->SelectAll(state == Qt::Unchecked ? Qt::Unchecked : Qt::Checked))
        OnSelectedNumberChange();
}

bool AlarmOutCtrl::focusNextPrevChild(bool bNext)
{
    QList<QWidget*> listStops{m_pUi->m_btncheck};
    for (AlarmOutChannelCtrl* pTile : m_pUi->wgtAlarmList->GetChannels())
        listStops.append(pTile);
    const int nAt = listStops.indexOf(QApplication::focusWidget());
    if (nAt < 0)
        return QWidget::focusNextPrevChild(bNext);
    const int nCount = listStops.size();
    // Adding nCount - 1 steps back without going negative: with three tiles nCount is 4, so
    // Backtab from "All" gives (0 + 3) % 4 = 3, the last tile, and Tab from there gives 0.
    QWidget* pNext = listStops.at((nAt + (bNext ? 1 : nCount - 1)) % nCount);
    pNext->setFocus(bNext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void AlarmOutCtrl::OnSelectedNumberChange()
{
    int nSelected = 0;
    const QList<AlarmOutChannelCtrl*> listTiles = m_pUi->wgtAlarmList->GetChannels();
    for (AlarmOutChannelCtrl* pTile : listTiles) {
        if (pTile->IsSelected())
            ++nSelected;
    }
    const int nCount = m_pUi->wgtAlarmList->GetCount();
    // Zero is tested first, so a control without tiles shows unchecked rather than checked. Of
    // four outputs, one to three on show as partly checked.
    if (nSelected == 0)
        m_pUi->m_btncheck->setCheckState(Qt::Unchecked);
    else if (nSelected < nCount)
        m_pUi->m_btncheck->setCheckState(Qt::PartiallyChecked);
    else if (nSelected == nCount)
        m_pUi->m_btncheck->setCheckState(Qt::Checked);
}

void AlarmOutCtrl::OnCloseBtmClicked()
{
    const int nCount = m_pUi->wgtAlarmList->GetCount();
    const QList<AlarmOutChannelCtrl*> listTiles = m_pUi->wgtAlarmList->GetChannels();
    // Entry i belongs to the i-th tile, whose own output index may differ. Entries without a tile
    // stay 0, and a negative count gives an empty array.
    std::vector<int> vecStates(static_cast<size_t>(qMax(nCount, 0)), 0);
    for (int i = 0; i < nCount && i < listTiles.size(); ++i)
        vecStates[static_cast<size_t>(i)] = listTiles.at(i)->IsSelected() ? 1 : 0;
    emit signalAlarmOutChannel(vecStates.data(), nCount);
    close();
}

} // namespace AlarmHostUI
