/*
 * Runs frameless modal wait dialogs and tracks the open ones in one process-wide watcher. Exec
 * lists a dialog, blocks in its event loop and takes it off the list afterwards. The dialog's
 * destructor also takes it off, so one destroyed in the middle of a wait leaves no dangling entry.
 */
#include "LmGUI/LmWaitDialog.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace LmGUI {

LmWaitDialog::LmWaitDialog(QWidget* pParent)
    : LmDialog(pParent, 1)
{
    setObjectName(QStringLiteral("LmWaitDialog"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(20, 20, 20, 20);
    auto* pLabel = new QLabel(tr("Please wait..."), this);
    pLabel->setAlignment(Qt::AlignCenter);
    pLayout->addWidget(pLabel);
    auto* pBar = new QProgressBar(this);
    // An equal minimum and maximum make the bar show a busy animation instead of a percentage.
    pBar->setRange(0, 0);
    pBar->setTextVisible(false);
    pBar->setFixedHeight(6);
    pLayout->addWidget(pBar);
    setFixedSize(240, 90);
}

LmWaitDialog::~LmWaitDialog()
{
    LmSingleton<LmWaitDialogWatcher>::Instance()->Forget(this);
}

void LmWaitDialog::OnStopWaitImmediately()
{
    // Set before done(), so that closeEvent accepts a close that arrives while the dialog is
    // ending.
    m_bStopping = true;
    done(QDialog::Accepted);
}

void LmWaitDialog::closeEvent(QCloseEvent* pEvent)
{
    if (m_bStopping)
        pEvent->accept();
    else
        pEvent->ignore();
}

void LmWaitDialog::keyPressEvent(QKeyEvent* pEvent)
{
    // QDialog's own handler would reject the dialog on Escape and end the wait early.
    if (pEvent->key() == Qt::Key_Escape) {
        pEvent->ignore();
        return;
    }
    LmDialog::keyPressEvent(pEvent);
}

int LmWaitDialogWatcher::Exec(LmWaitDialog* pDialog)
{
    if (!pDialog)
        return QDialog::Rejected;
    QPointer<LmWaitDialog> guard(pDialog);
    m_listOpen.append(pDialog);
    ++m_nWaits;
    emit signalWaitStarted();
    const int nResult = pDialog->exec();
    // A null guard means the dialog died during exec, and its destructor has already called
    // Forget.
    if (guard)
        Forget(pDialog);
    emit signalWaitFinished();
    return nResult;
}

LmWaitDialog* LmWaitDialogWatcher::Current() const
{
    return m_listOpen.isEmpty() ? nullptr : m_listOpen.last();
}

void LmWaitDialogWatcher::StopAll()
{
    // Walks a copy, since code that runs when a dialog finishes may change m_listOpen.
    const QList<LmWaitDialog*> listOpen = m_listOpen;
    for (LmWaitDialog* pDialog : listOpen)
        pDialog->OnStopWaitImmediately();
}

void LmWaitDialogWatcher::Forget(LmWaitDialog* pDialog)
{
    m_listOpen.removeAll(pDialog);
}

} // namespace LmGUI

template <>
LmGUI::LmWaitDialogWatcher* LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance()
{
    // Never deleted, so dialogs destroyed late in shutdown can still call Forget.
    static LmGUI::LmWaitDialogWatcher* s_pInstance = new LmGUI::LmWaitDialogWatcher;
    return s_pInstance;
}
