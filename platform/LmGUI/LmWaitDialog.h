#pragma once
#include "LmPlatformExport.h"
#include <QList>
#include <QPointer>
#include "LmGUI/LmDialog.h"
#include "LmGUI/LmSingleton.h"

class QCloseEvent;
class QKeyEvent;

namespace LmGUI {

// The host's modal "please wait" dialog. The operator cannot close it; whoever started the
// wait ends it with OnStopWaitImmediately().
class LM_PLATFORM_EXPORT LmWaitDialog : public LmDialog
{
    Q_OBJECT
public:
    explicit LmWaitDialog(QWidget* pParent = nullptr);
    ~LmWaitDialog() override;

public slots:
    void OnStopWaitImmediately();

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    bool m_bStopping = false;
};

// Keeps track of the wait dialogs that are open, so that the host (and its tests) can see
// that a wait is going on and end every wait at once, e.g. when it closes a page.
class LM_PLATFORM_EXPORT LmWaitDialogWatcher : public QObject
{
    Q_OBJECT
public:
    // Runs the dialog modally; gives exec's result.
    int Exec(LmWaitDialog* pDialog);

    bool IsWaiting() const { return !m_listOpen.isEmpty(); }
    LmWaitDialog* Current() const;
    int WaitCount() const { return m_nWaits; }
    void StopAll();

signals:
    void signalWaitStarted();
    void signalWaitFinished();

private:
    friend class LmSingleton<LmWaitDialogWatcher>;
    friend class LmWaitDialog;
    LmWaitDialogWatcher() = default;
    void Forget(LmWaitDialog* pDialog);

    QList<LmWaitDialog*> m_listOpen;
    int m_nWaits = 0;
};

} // namespace LmGUI
