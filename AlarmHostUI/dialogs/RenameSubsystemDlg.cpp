#include "dialogs/RenameSubsystemDlg.h"
#include <QLabel>
#include <QPoint>
#include <QRegExp>
#include <QRegExpValidator>
#include <QToolTip>
#include "UICommonMdl/CommonFun.h"
#include "ui_RenameSubsystemDlg.h"

namespace AlarmHostUI {

namespace {
// The device limits a subsystem name to 30 bytes; the field to 30 characters.
const int kMaxNameLen = 30;
} // namespace

RenameSubsystemDlg::RenameSubsystemDlg(QWidget* parent, QString strCurName)
    : LmGUI::LmCustomDialog(LmGUI::LmDialog::Ok | LmGUI::LmDialog::Cancel, parent, 1)
    , m_pUi(new Ui::RenameSubsystemDlg)
{
    QWidget* pForm = new QWidget(GetCentralWidget());
    m_pUi->setupUi(pForm);
    SetTitle(tr("Rename Subsystem"));
    AddCentralWidget(pForm);
    SetButtonText(LmGUI::LmDialog::Ok, tr("Save"));
    SetButtonText(LmGUI::LmDialog::Cancel, tr("Cancel"));
    // The limit in words, before the field stops taking characters.
    m_pLimit = new QLabel(pForm);
    m_pLimit->setObjectName(QStringLiteral("labelNameLimit"));
    m_pUi->verticalLayout->addWidget(m_pLimit);
    // Under the field it belongs to, within the dialog's fixed size.
    m_pUi->verticalLayout->setSpacing(4);
    m_pLimit->setContentsMargins(0, 0, 0, 0);
    ShowLimit(QString());
    setFixedSize(330, 150);

    connect(this, SIGNAL(SignalOkButtonClicked()), this, SLOT(OnBtnSave()));
    connect(this, SIGNAL(SignalCancelButtonClicked()), this, SLOT(OnBtnCancel()));
    connect(m_pUi->edtName, SIGNAL(textChanged(QString)), this, SLOT(OnTextChanged(QString)));

    // Characters the device cannot store in a name.
    QRegExp rx(QStringLiteral("[^\\\\/:!@;*?\"\\<\\>|]*"), Qt::CaseSensitive);
    m_pUi->edtName->setValidator(new QRegExpValidator(rx, m_pUi->edtName));
    m_pUi->edtName->setMaxLength(kMaxNameLen);
    m_pUi->edtName->setPlaceholderText(strCurName);
    // The operator types the new name at once: the field has the focus, whatever it holds selected.
    m_pUi->edtName->setFocus(Qt::OtherFocusReason);
    m_pUi->edtName->selectAll();
}

RenameSubsystemDlg::~RenameSubsystemDlg()
{
    delete m_pUi;
}

void RenameSubsystemDlg::OnBtnSave()
{
    const QString strText = m_pUi->edtName->text();
    // Spaces are removed from a copy for the test alone: three spaces are refused, while " Hall 1"
    // is emitted with its leading space.
    if (QString(strText).remove(QLatin1Char(' ')).isEmpty()) {
        QToolTip::showText(m_pUi->edtName->mapToGlobal(QPoint(0, 0)),
                           tr("please input the subsystem name !"));
        return;
    }
    emit signaRenameSubSystem(strText);
    close();
}

void RenameSubsystemDlg::OnBtnCancel()
{
    close();
}

void RenameSubsystemDlg::ShowLimit(const QString& strText)
{
    m_pLimit->setText(tr("At most %1 characters, %2 left").arg(kMaxNameLen).arg(qMax(0, kMaxNameLen - strText.size())));
}

void RenameSubsystemDlg::OnTextChanged(QString strText)
{
    ShowLimit(strText);
    if (strText.toLatin1().size() < kMaxNameLen)
        return;
    const int nCursor = m_pUi->edtName->cursorPosition();
    m_pUi->edtName->setText(UICommonMdl::CommonFun::GetUtf8ValidByteLenString(strText, kMaxNameLen));
    m_pUi->edtName->setCursorPosition(nCursor);
}

} // namespace AlarmHostUI
