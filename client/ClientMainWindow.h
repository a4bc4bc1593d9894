#pragma once
#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QDockWidget;
class QLabel;
class QListWidget;
class QMenu;
class QModelIndex;
class QTabWidget;
class QTableView;

namespace AlarmHostClient {

// The client's window: one tab per page, a menu entry per page and the notification area.
class ClientMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit ClientMainWindow(QWidget* pParent = nullptr);
    ~ClientMainWindow() override;

    // The tab takes the page widget; the menu entry brings its tab to the front.
    int AddPage(QWidget* pPage, const QString& strTabName, const QString& strMenuName);
    // Destroys every page widget (the host owns them), before the plug-ins are released.
    void RemovePages();

    // A pane of the client's own, as a dock beside the notifications with an entry in the
    // "Client" menu that shows it and brings it to the front.
    QDockWidget* AddClientDock(QWidget* pContent, const QString& strTitle, const QString& strObjectName);

    // The operator on duty, in the status bar; one who may not command is told so there.
    void SetOperator(const QString& strName, bool bMayCommand);
    // The alarms waiting for acknowledgement: counted in the title and on the page tabs, the
    // alarm dock brought to the front while there are any, and the window flagged to the
    // desktop when more come while it is not the active window.
    void SetPendingAlarms(int nPending);
    int PendingAlarms() const { return m_nPending; }
    // The dock that holds the alarm queue; it keeps a height that shows some of its rows.
    void SetAlarmDock(QDockWidget* pDock);
    // What the sound does, in the status bar.
    void SetSoundState(const QString& strText);
    QLabel* OperatorLabel() const { return m_pOperatorLabel; }
    QLabel* SoundLabel() const { return m_pSoundLabel; }

    QTabWidget* Tabs() const { return m_pTabs; }
    QMenu* ClientMenu() const { return m_pClientMenu; }
    QMenu* PagesMenu() const { return m_pPagesMenu; }
    QListWidget* NotificationList() const { return m_pNotifications; }

signals:
    // Enter or a double click on an alarm of the queue: go to its zone (nSubSystem -1: a zone
    // of no subsystem).
    void signalAlarmChosen(qint64 llHost, int nSubSystem, int nZone);

public slots:
    void OnNotificationAdded(const QString& strText, const QDateTime& time);

    // What Tab goes round, in order: the page in front (its device tree, its command buttons, then
    // its other controls as they read, zone tiles before subsystem tiles), then the docks on
    // show in their own order. Hidden docks and pages are left out.
    QList<QWidget*> FocusOrder() const;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    bool focusNextPrevChild(bool bNext) override;

private slots:
    void OnPageMenuTriggered();
    void OnAlarmActivated(const QModelIndex& index);

private:
    void ShowPendingCount();

    QTabWidget* m_pTabs;
    QMenu* m_pPagesMenu;
    QMenu* m_pClientMenu;
    QAction* m_pQuitAction;
    QDockWidget* m_pNotificationDock;
    QListWidget* m_pNotifications;
    QHash<QAction*, QPointer<QWidget>> m_hashPageActions;
    QHash<QWidget*, QString> m_hashTabNames;   // each page's own tab text
    QLabel* m_pOperatorLabel;
    QLabel* m_pSoundLabel;
    QPointer<QDockWidget> m_pAlarmDock;
    QPointer<QTableView> m_pAlarmTable;
    QString m_strTitle;
    int m_nPending = 0;
};

} // namespace AlarmHostClient
