#pragma once
#include "LmPlatformExport.h"
#include <QDialog>
#include <QMap>
#include "link/AlarmHostCodes.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace LmGUI {

// The host's dialog base: a modal dialog in the skin's frame.
class LM_PLATFORM_EXPORT LmDialog : public QDialog
{
    Q_OBJECT
public:
    enum Button_e { Ok = AlarmHostUI::DIALOG_BUTTON_OK, Cancel = AlarmHostUI::DIALOG_BUTTON_CANCEL };

    explicit LmDialog(QWidget* pParent = nullptr, int nFlags = 0);
    int GetFlags() const { return m_nFlags; }

private:
    int m_nFlags;
};

// A dialog with a title bar, a central-widget holder and a row of the requested buttons.
// The buttons only signal: what a click does is up to the dialog built on it.
class LM_PLATFORM_EXPORT LmCustomDialog : public LmDialog
{
    Q_OBJECT
public:
    LmCustomDialog(int nButtons, QWidget* pParent = nullptr, int nFlags = 0);

    QWidget* GetCentralWidget() const { return m_pCentralHolder; }
    void AddCentralWidget(QWidget* pWidget);
    void SetTitle(const QString& strTitle);
    QString GetTitle() const;
    void SetButtonText(int nButton, const QString& strText);
    QPushButton* GetButton(int nButton) const { return m_mapButtons.value(nButton, nullptr); }

signals:
    void SignalOkButtonClicked();
    void SignalCancelButtonClicked();

private:
    QLabel* m_pTitle = nullptr;
    QWidget* m_pCentralHolder = nullptr;
    QVBoxLayout* m_pCentralLayout = nullptr;
    QMap<int, QPushButton*> m_mapButtons;
};

} // namespace LmGUI
