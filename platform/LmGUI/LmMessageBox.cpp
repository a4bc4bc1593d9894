#include "LmMessageBox.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include "LmDialog.h"

namespace LmGUI {

namespace {
QString g_strLastTitle;
QString g_strLastText;
int g_nShown = 0;
} // namespace

int LmMessageBox::ShowInformation(QWidget* pParent, const QString& strTitle, const QString& strText, int nButtons)
{
    if (nButtons == 0)
        nButtons = LmDialog::Ok;
    g_strLastTitle = strTitle;
    g_strLastText = strText;
    ++g_nShown;

    LmCustomDialog dlg(nButtons, pParent, 1);
    dlg.setObjectName(QStringLiteral("LmMessageBox"));
    dlg.SetTitle(strTitle);
    auto* pContent = new QWidget;
    auto* pLayout = new QVBoxLayout(pContent);
    pLayout->setContentsMargins(20, 20, 20, 20);
    auto* pLabel = new QLabel(strText, pContent);
    pLabel->setObjectName(QStringLiteral("LmMessageBoxText"));
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setWordWrap(true);
    pLayout->addWidget(pLabel);
    dlg.AddCentralWidget(pContent);
    dlg.setMinimumWidth(300);

    int nResult = 0;
    QObject::connect(&dlg, &LmCustomDialog::SignalOkButtonClicked, &dlg, [&dlg, &nResult]() {
        nResult = LmDialog::Ok;
        dlg.accept();
    });
    QObject::connect(&dlg, &LmCustomDialog::SignalCancelButtonClicked, &dlg, [&dlg, &nResult]() {
        nResult = LmDialog::Cancel;
        dlg.reject();
    });
    dlg.exec();
    return nResult;
}

QString LmMessageBox::LastTitle() { return g_strLastTitle; }
QString LmMessageBox::LastText() { return g_strLastText; }
int LmMessageBox::ShownCount() { return g_nShown; }

} // namespace LmGUI
