/*
 * Shows a modal message box and returns the code of the button that ended it, blocking the caller
 * in the dialog's own event loop. The title, text and running count are stored before the box
 * opens, so they can be read while it is still showing.
 */
#include "LmGUI/LmMessageBox.h"
#include <QLabel>
#include <QPointer>
#include <QSharedPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include "LmGUI/LmDialog.h"

namespace LmGUI {

namespace {
QString g_strLastTitle;
QString g_strLastText;
int g_nShown = 0;
} // namespace

int LmMessageBox::ShowInformation(QWidget* pParent, const QString& strTitle, const QString& strText, int nButtons)
{
    // With no button requested the box would offer nothing to click, so 0 becomes Ok.
    if (nButtons == 0)
        nButtons = LmDialog::Ok;
    g_strLastTitle = strTitle;
    g_strLastText = strText;
    ++g_nShown;

    // On the heap and guarded: the parent may be destroyed while the box's loop runs.
    QPointer<LmCustomDialog> pDlg = new LmCustomDialog(nButtons, pParent, 1);
    pDlg->setObjectName(QStringLiteral("LmMessageBox"));
    pDlg->SetTitle(strTitle);
    auto* pContent = new QWidget;
    auto* pLayout = new QVBoxLayout(pContent);
    pLayout->setContentsMargins(20, 20, 20, 20);
    auto* pLabel = new QLabel(strText, pContent);
    pLabel->setObjectName(QStringLiteral("LmMessageBoxText"));
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setWordWrap(true);
    pLayout->addWidget(pLabel);
    pDlg->AddCentralWidget(pContent);
    pDlg->setMinimumWidth(300);

    // The result lives outside the dialog, shared with both lambdas, so it can be read after the
    // dialog is gone. Escape runs neither lambda and leaves it at 0.
    auto pResult = QSharedPointer<int>::create(0);
    LmCustomDialog* pRaw = pDlg.data();
    QObject::connect(pRaw, &LmCustomDialog::SignalOkButtonClicked, pRaw, [pRaw, pResult]() {
        *pResult = LmDialog::Ok;
        pRaw->accept();
    });
    QObject::connect(pRaw, &LmCustomDialog::SignalCancelButtonClicked, pRaw, [pRaw, pResult]() {
        *pResult = LmDialog::Cancel;
        pRaw->reject();
    });
    pDlg->exec();
    // If the parent destroyed the box during exec, the guard is null and this deletes nothing.
    delete pDlg.data();
    const int nResult = *pResult;
    return nResult;
}

QString LmMessageBox::LastTitle() { return g_strLastTitle; }
QString LmMessageBox::LastText() { return g_strLastText; }
int LmMessageBox::ShownCount() { return g_nShown; }

} // namespace LmGUI
