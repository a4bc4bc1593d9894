#pragma once
#include <QString>
#include "LmGUI/LmDialog.h"

class QLabel;

namespace Ui {
class RenameSubsystemDlg;
}

namespace AlarmHostUI {

// Modal dialog in which the operator types a new subsystem name. It only edits and checks
// the text; whoever opens it sends the name to the device on signaRenameSubSystem.
class RenameSubsystemDlg : public LmGUI::LmCustomDialog
{
    Q_OBJECT
public:
    RenameSubsystemDlg(QWidget* parent, QString strCurName);
    ~RenameSubsystemDlg() override;

signals:
    void signaRenameSubSystem(QString strName);

private slots:
    void OnBtnSave();
    void OnBtnCancel();
    void OnTextChanged(QString strText);

private:
    void ShowLimit(const QString& strText);

    Ui::RenameSubsystemDlg* m_pUi;
    QLabel* m_pLimit = nullptr;
};

} // namespace AlarmHostUI
