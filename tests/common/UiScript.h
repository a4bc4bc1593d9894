#pragma once
// Drives the modal menus and dialogs that widgets open, as Qt Test does: a timer that finds the
// active popup or modal widget and acts on it.
#include <functional>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace TestUi {

// Steps run one after another from the event loop of whatever modal menu or dialog is open; a
// step returns true once it has acted. The script runs from its first step on (Start() is
// there for scripts that read better with it). What is still open when time runs out is
// closed, so that a failing test ends instead of hanging, and the script is not Finished().
class UiScript : public QObject
{
public:
    using Step = std::function<bool()>;

    explicit UiScript(QObject* pParent = nullptr) : QObject(pParent)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this]() { Poll(); });
    }
    UiScript& Then(Step step)
    {
        m_listSteps.append(step);
        Start();
        return *this;
    }
    void Start()
    {
        if (!m_timer.isActive())
            m_timer.start();
    }
    // Every step acted in time.
    bool Finished() const { return m_listSteps.isEmpty() && !m_bTimedOut; }

private:
    void Poll()
    {
        if (m_listSteps.isEmpty()) {
            m_timer.stop();
            return;
        }
        if (m_listSteps.front()()) {
            m_listSteps.removeFirst();
            m_nPolls = 0;
            return;
        }
        if (++m_nPolls > 1000) {
            m_listSteps.clear();
            m_bTimedOut = true;
            for (int i = 0; i < 10; ++i) {
                if (QWidget* pPopup = QApplication::activePopupWidget())
                    pPopup->close();
                else if (QWidget* pModal = QApplication::activeModalWidget())
                    pModal->close();
            }
        }
    }

    QTimer m_timer;
    QList<Step> m_listSteps;
    int m_nPolls = 0;
    bool m_bTimedOut = false;
};

// An entry as the menu shows it: a submenu by its title.
inline QString ShownText(QAction* pAction)
{
    return pAction->menu() ? pAction->menu()->title() : pAction->text();
}

inline QStringList MenuTexts(QMenu* pMenu)
{
    QStringList list;
    for (QAction* pAction : pMenu->actions())
        list.append(ShownText(pAction));
    return list;
}

// Looks at the open popup menu (its entries, and those enabled), then picks the entry shown with
// this text (a submenu entry opens it), or closes the menu when the text is empty.
inline UiScript::Step Pick(const QString& strText, QStringList* pSeen = nullptr, QStringList* pEnabled = nullptr)
{
    return [strText, pSeen, pEnabled]() {
        QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return false;
        if (pSeen)
            *pSeen = MenuTexts(pMenu);
        if (pEnabled) {
            pEnabled->clear();
            for (QAction* pAction : pMenu->actions()) {
                if (pAction->isEnabled())
                    pEnabled->append(ShownText(pAction));
            }
        }
        if (strText.isEmpty()) {
            pMenu->close();
            return true;
        }
        for (QAction* pAction : pMenu->actions()) {
            if (ShownText(pAction) != strText)
                continue;
            pMenu->setActiveAction(pAction);
            QTest::keyClick(pMenu, Qt::Key_Return);
            return true;
        }
        return false;
    };
}

// Closes the open popup menu without choosing.
inline UiScript::Step Dismiss(QStringList* pSeen = nullptr)
{
    return Pick(QString(), pSeen);
}

// Runs the check on the open modal dialog, then closes it.
inline UiScript::Step CloseModal(std::function<void(QWidget*)> fnLook = nullptr)
{
    return [fnLook]() {
        QWidget* pModal = QApplication::activeModalWidget();
        if (!pModal)
            return false;
        if (fnLook)
            fnLook(pModal);
        if (auto* pDialog = qobject_cast<QDialog*>(pModal))
            pDialog->done(0);
        else
            pModal->close();
        return true;
    };
}

} // namespace TestUi
