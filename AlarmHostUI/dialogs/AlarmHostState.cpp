/*
 * Shows one alarm host's status in a fixed-size dialog and turns its two buttons into a new
 * request and a close. SetHostInfo writes the rows and keeps the device id, which OnBtnRefresh
 * sends back to the alarm-host service. That call yields only a sign: the fresh status has to come
 * in through another SetHostInfo, while a refusal goes to SetHostInfoUnread. Until Init has run
 * with both pointers set, the build-time row stays empty and "Refresh" does nothing.
 */
#include "dialogs/AlarmHostState.h"
#include <QDateTime>
#include <QString>
#include "ui_AlarmHostState.h"
#include "link/ShownName.h"

namespace AlarmHostUI {

AlarmHostState::AlarmHostState(int nModelClass, QWidget* parent)
    : LmGUI::LmCustomDialog(LmGUI::LmDialog::Ok | LmGUI::LmDialog::Cancel, parent, 1)
    , m_pUi(new Ui::AlarmHostState)
{
    QWidget* pForm = new QWidget(GetCentralWidget());
    m_pUi->setupUi(pForm);
    AddCentralWidget(pForm);
    SetTitle(tr("Alarm host statue"));
    setFixedSize(400, 520);
    SetButtonText(LmGUI::LmDialog::Ok, tr("Refresh"));
    SetButtonText(LmGUI::LmDialog::Cancel, tr("Cancel"));
    m_pUi->wgtCapacity->setStyleSheet(QStringLiteral("background:rgb(34,36,41)"));
    m_pUi->m_lineEditTime->setReadOnly(true);
    m_pUi->m_labelReadFault->setStyleSheet(QStringLiteral("color:rgb(255,96,96)"));
    m_pUi->m_labelReadFault->hide();

    // String-based connections are matched at run time: a renamed slot still compiles, but its
    // button then does nothing.
    connect(this, SIGNAL(SignalOkButtonClicked()), this, SLOT(OnBtnRefresh()));
    connect(this, SIGNAL(SignalCancelButtonClicked()), this, SLOT(OnBtnCancel()));

    // Only hosts of model class 2 have video inputs.
    if (nModelClass != 2) {
        m_pUi->labelVideoIn->hide();
        m_pUi->m_labelVideoinNum->hide();
    }
}

AlarmHostState::~AlarmHostState()
{
    // Frees only the struct of pointers that setupUi filled; the widgets themselves go with their
    // Qt parents.
    delete m_pUi;
}

void AlarmHostState::Init(KelvoLogic::IDeviceManager* pDeviceManager,
                          DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    if (!pDeviceManager || !pDeviceFunction)
        return;
    m_pDeviceManager = pDeviceManager;
    m_pAlarmHost = pDeviceFunction->GetAlarmHostFunction();
}

void AlarmHostState::SetHostInfo(const HostStateInfo& info)
{
    const DeviceFuncLogical::HostInfo& host = info.stHostInfo;
    m_pUi->m_labelReadFault->hide();

    m_pUi->m_labelHostName->setText(ShownName::FromUtf8(info.strName));

    // The device sends a 32-bit unsigned clock widened to 64 bits.
    const uint32_t uClock = static_cast<uint32_t>(host.llDeviceTime);
    // The cast keeps the low 32 bits, so a clock that arrives as -2147483648 becomes 2147483648,
    // which is 2038-01-19 03:14:08 UTC. The row shows it in local time.
    m_pUi->m_lineEditTime->setText(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(uClock))
                                       .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));

    m_pUi->m_labelVersion->setText(QString::fromUtf8(host.strVersion.c_str()));

    // Only the first entry counts, and an empty list reads as "Off".
    const bool bAlarm = !host.vecAlarmState.empty() && host.vecAlarmState.front();
    m_pUi->label_10->setText(bAlarm ? tr("On") : tr("Off"));

    m_pUi->m_labelDefenceNum->setText(QString::number(info.nDefenceNum));
    m_pUi->m_labelVideoinNum->setText(QString::number(info.nVideoNum));
    m_pUi->m_labelAlarmOutNum->setText(QString::number(info.nAlarmOutNum));

    switch (host.nPowerState) {
    case 0:
        m_pUi->m_labelPowerState->setText(tr("Close"));
        break;
    case 1:
        m_pUi->m_labelPowerState->setText(tr("Open"));
        break;
    case 2:
        m_pUi->m_labelPowerState->setText(tr("Fault"));
        break;
    default:
        // An unknown code says nothing new: keep what the row showed.
        break;
    }

    // Zero stands for no reading, so the row never shows "0%"; a capacity of 75 shows "75%".
    if (host.nCapacity != 0)
        m_pUi->m_labelPower->setText(QStringLiteral("%1%").arg(host.nCapacity));
    else
        m_pUi->m_labelPower->setText(tr("NULL"));

    // Wide enough for every device id: a cut one would make "Refresh" ask another host.
    m_llDeviceId = QString::fromStdString(host.strDeviceId).toLongLong(nullptr, 10);

    // Starts empty so that a host without a known device or build time clears the row instead of
    // keeping the text of the host shown before.
    QString strBuildTime;
    if (m_pDeviceManager) {
        if (KelvoLogic::IDevice* pDevice = m_pDeviceManager->GetDevice(m_llDeviceId)) {
            if (const char* pszBuild = pDevice->GetBuildTime())
                strBuildTime = QString::fromLatin1(pszBuild);
            // Balances GetDevice. The text was copied into the QString first, so nothing here
            // reads the device's own pointer afterwards.
            pDevice->Release();
        }
    }
    m_pUi->label_7->setText(strBuildTime);
}

void AlarmHostState::SetHostInfoUnread()
{
    m_pUi->m_labelReadFault->setText(tr("The host information could not be read."));
    m_pUi->m_labelReadFault->show();
}

void AlarmHostState::OnSettingClicked()
{
}

void AlarmHostState::OnBtnRefresh()
{
    if (!m_pAlarmHost)
        return;
    const QString strHost = QString::asprintf("%lld", static_cast<long long>(m_llDeviceId));
    // A request the service turns down gets no answer: say so now rather than wait for none.
    if (m_pAlarmHost->RequestHostInfo(strHost.toStdString()) < 0)
        SetHostInfoUnread();
}

void AlarmHostState::OnBtnCancel()
{
    close();
}

void AlarmHostState::OnBtnConfirm()
{
}

// A state of 1 means on and any other value off. The device is fetched only to see that the id is
// known, and released after the loop; the switching goes through the manager by id. The caller
// must supply at least nCount entries.
void AlarmHostState::OnAlarmOutChannel(int* pStates, int nCount)
{
    if (!m_pDeviceManager || !pStates)
        return;
    KelvoLogic::IDevice* pDevice = m_pDeviceManager->GetDevice(m_llDeviceId);
    if (!pDevice)
        return;
    for (int i = 0; i < nCount; ++i)
        m_pDeviceManager->SetAlarmOutState(m_llDeviceId, i, pStates[i] == 1);
    pDevice->Release();
}

} // namespace AlarmHostUI
