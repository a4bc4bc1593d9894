/*
 * Draws one alarm output as a small tile and switches the real output through the device manager.
 * Init, SetDeviceId and SetChannel say which output it is and come before any switch; a click or
 * key then asks SwitchAlarmOut for the opposite of what the tile shows. The tile takes the new
 * state once the device has accepted it, and after a refusal the state is read again. A change of
 * number, name or state ends in Describe, so the words follow the colour.
 */
#include "dialogs/AlarmOutChannelCtrl.h"
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include "ui_AlarmOutChannelCtrl.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"
#include "link/ShownName.h"
#include "panel/PanelCommand.h"

namespace AlarmHostUI {

namespace {
const char* const kStyleOff = "background:rgb(22,23,27)";
const char* const kStyleOn = "background:rgb(0,168,255)";
} // namespace

AlarmOutChannelCtrl::AlarmOutChannelCtrl(QWidget* parent)
    : QWidget(parent)
    , m_pUi(new Ui::AlarmOutChannelCtrl)
{
    m_pUi->setupUi(this);
    m_pUi->m_labelName->setStyleSheet(QString::fromLatin1(kStyleOff));
    setMaximumSize(24, 24);
    // Reached by Tab inside the menu that shows the control, switched by Space or Enter.
    setFocusPolicy(Qt::StrongFocus);
    // Gives the tile its words before any channel is set: m_nChannel is 0, so it reads as alarm
    // output 1, off.
    Describe();
}

AlarmOutChannelCtrl::~AlarmOutChannelCtrl()
{
    delete m_pUi;
}

// Takes both managers or neither: with one null, the pointers held so far stay.
void AlarmOutChannelCtrl::Init(KelvoLogic::IDeviceManager* pDeviceManager,
                               DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    if (!pDeviceManager || !pDeviceFunction)
        return;
    m_pDeviceManager = pDeviceManager;
    m_pDeviceFunction = pDeviceFunction;
    m_pAlarmHost = pDeviceFunction->GetAlarmHostFunction();
}

// nIndex counts from 0, so index 2 shows as 3. The label is set to the bare number, so a name has
// to be given after the channel.
void AlarmOutChannelCtrl::SetChannel(int nIndex)
{
    m_pUi->m_labelName->setText(QString::number(nIndex + 1));
    m_nChannel = nIndex;
    Describe();
}

void AlarmOutChannelCtrl::SetOutputName(const QString& strName)
{
    m_strName = ShownName::Plain(strName);
    const QString strNumber = QString::number(m_nChannel + 1);
    if (m_strName.trimmed().isEmpty()) {
        setMaximumSize(PLAIN_SIZE, PLAIN_SIZE);
        resize(PLAIN_SIZE, PLAIN_SIZE);
        m_pUi->m_labelName->setText(strNumber);
        Describe();
        return;
    }
    setFixedSize(NAMED_WIDTH, PLAIN_SIZE);
    const QString strWhole = strNumber + QLatin1Char(' ') + m_strName;
    const QFontMetrics metrics(m_pUi->m_labelName->font());
    // The text may take 104 of the 112 pixels; what is elided here stays whole in m_strName for
    // Describe.
    m_pUi->m_labelName->setText(metrics.elidedText(strWhole, Qt::ElideRight, NAMED_WIDTH - 8));
    Describe();
}

void AlarmOutChannelCtrl::Describe()
{
    // On and off in words, not by colour alone.
    const QString strState = m_bSelected ? tr("on") : tr("off");
    const QString strWhole = m_strName.trimmed().isEmpty()
        ? tr("Alarm output %1").arg(m_nChannel + 1)
        : QString::number(m_nChannel + 1) + QLatin1Char(' ') + m_strName;
    // Both values go in with one arg call, so a name that itself holds %2 is not filled in. Output
    // index 2 named Siren, switched on, gives "3 Siren: on".
    setToolTip(ShownName::ToolTip(tr("%1: %2").arg(strWhole, strState)));
    setAccessibleName(strWhole);
    setAccessibleDescription(strState);
}

void AlarmOutChannelCtrl::SetDeviceId(const int64_t& llDeviceId)
{
    m_llDeviceId = llDeviceId;
}

void AlarmOutChannelCtrl::SetSelected(bool bSelected)
{
    m_bSelected = bSelected;
    m_pUi->m_labelName->setStyleSheet(QString::fromLatin1(bSelected ? kStyleOn : kStyleOff));
    Describe();
}

bool AlarmOutChannelCtrl::IsSelected()
{
    return m_bSelected;
}

bool AlarmOutChannelCtrl::SwitchAlarmOut(bool bOn)
{
    // The alarm-host service only tells that the host's services are there.
    if (!m_pAlarmHost || !m_pDeviceManager)
        return false;
    // The record is read first and sent back with a new nState, so that its other fields return as
    // the device gave them. A negative result means failure in both calls.
    KelvoLogic::AlarmOutInfo info;
    info.nChannel = m_nChannel;
    if (m_pDeviceManager->GetAlarmOutInfo(m_llDeviceId, &info) < 0) {
        ShowRefusal(bOn, std::string());
        return false;
    }
    const std::string strName = info.strName;
    // Both codes must be known to PanelCommand::Find, whose result is used directly.
    info.nState = PanelCommand::Find(bOn ? ALARM_OUT_ON : ALARM_OUT_OFF)->nOperation;
    if (m_pDeviceManager->SetAlarmOutInfo(m_llDeviceId, &info) >= 0) {
        SetSelected(bOn);
        return true;
    }
    // Refused: the tile shows the output as the device has it now, or as it showed it before
    // when that cannot be read.
    KelvoLogic::AlarmOutInfo now;
    now.nChannel = m_nChannel;
    if (m_pDeviceManager->GetAlarmOutInfo(m_llDeviceId, &now) >= 0)
        SetSelected(now.nState == 1);
    ShowRefusal(bOn, strName);
    return false;
}

void AlarmOutChannelCtrl::ShowRefusal(bool bOn, const std::string& strName)
{
    // Named by the number on its tile, and by the device's name for it when there is one.
    QString strOutput = QString::number(m_nChannel + 1);
    const QString strShown = ShownName::FromUtf8(strName);
    if (!strShown.isEmpty())
        strOutput += QStringLiteral(" (") + strShown + QLatin1Char(')');
    const QString strText = bOn ? tr("Alarm output %1 could not be switched on.").arg(strOutput)
                                : tr("Alarm output %1 could not be switched off.").arg(strOutput);
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(strText);
}

void AlarmOutChannelCtrl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As a click: switched at once, the menu stays open.
        SwitchAlarmOut(!m_bSelected);
        // Sent after a refusal too, as reading the device again may have changed the tile.
        emit signalChannlSelected();
        event->accept();
        return;
    case Qt::Key_Left:
        // QWidget passes the request up through the parents, so it reaches AlarmOutCtrl, which
        // goes round its tiles.
        focusNextPrevChild(false);
        event->accept();
        return;
    case Qt::Key_Right:
        focusNextPrevChild(true);
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void AlarmOutChannelCtrl::focusInEvent(QFocusEvent* event)
{
    // The focused tile is framed: its colour keeps saying on or off.
    m_pUi->m_labelName->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_pUi->m_labelName->setLineWidth(2);
    QWidget::focusInEvent(event);
}

void AlarmOutChannelCtrl::focusOutEvent(QFocusEvent* event)
{
    m_pUi->m_labelName->setFrameStyle(QFrame::NoFrame);
    QWidget::focusOutEvent(event);
}

void AlarmOutChannelCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The wanted state comes from the tile, not the device: a tile showing off asks for on, even
    // if the output was switched on elsewhere meanwhile.
    SwitchAlarmOut(!m_bSelected);
    emit signalChannlSelected();
}

} // namespace AlarmHostUI
