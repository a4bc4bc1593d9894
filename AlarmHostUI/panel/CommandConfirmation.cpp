/*
 * Asks the operator a modal question and returns whether the action button was pressed. Ask builds
 * the dialog, runs it in a nested event loop and reads the answer from a shared flag. Only the OK
 * handler sets that flag, so every other way out counts as a no.
 */
#include "panel/CommandConfirmation.h"
#include <QLabel>
#include <QPointer>
#include <QSharedPointer>
#include <QVBoxLayout>
#include "LmGUI/LmDialog.h"

namespace AlarmHostUI {

QString CommandConfirmation::Title()
{
    return tr("Confirm command");
}

bool CommandConfirmation::Ask(QWidget* pParent, const QString& strText, const QString& strAction,
                              const QStringList& listItems)
{
    // The skin's message box in look and object names, with the buttons renamed.
    QPointer<LmGUI::LmCustomDialog> pDlg =
        new LmGUI::LmCustomDialog(LmGUI::LmDialog::Ok | LmGUI::LmDialog::Cancel, pParent, 1);
    pDlg->setObjectName(QStringLiteral("LmMessageBox"));
    pDlg->SetTitle(Title());
    auto* pContent = new QWidget;
    auto* pLayout = new QVBoxLayout(pContent);
    pLayout->setContentsMargins(20, 20, 20, 20);
    QString strShown = strText;
    if (!listItems.isEmpty()) {
        QStringList listShown = listItems.mid(0, LISTED_MAX);
        // With 23 items the first 20 are listed, followed by "and 3 more"; exactly 20 items get no
        // such line.
        if (listItems.size() > LISTED_MAX)
            listShown.append(tr("and %1 more").arg(listItems.size() - LISTED_MAX));
        strShown += QLatin1Char('\n') + listShown.join(QLatin1Char('\n'));
    }
    auto* pLabel = new QLabel(strShown, pContent);
    pLabel->setObjectName(QStringLiteral("LmMessageBoxText"));
    // Device names are outside input: never markup.
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setWordWrap(true);
    pLayout->addWidget(pLabel);
    pDlg->AddCentralWidget(pContent);
    pDlg->setMinimumWidth(340);
    pDlg->SetButtonText(LmGUI::LmDialog::Ok, strAction);
    pDlg->SetButtonText(LmGUI::LmDialog::Cancel, tr("Cancel"));
    // Shared with the OK handler and held here too, so the answer can still be read once the
    // dialog and its connections are gone.
    auto pChosen = QSharedPointer<bool>::create(false);
    LmGUI::LmCustomDialog* pRaw = pDlg.data();
    // The dialog is also the context object, so the connection ends with it and pRaw is not used
    // after its destruction.
    QObject::connect(pRaw, &LmGUI::LmCustomDialog::SignalOkButtonClicked, pRaw, [pRaw, pChosen]() {
        *pChosen = true;
        pRaw->accept();
    });
    QObject::connect(pRaw, &LmGUI::LmCustomDialog::SignalCancelButtonClicked, pRaw, [pRaw]() { pRaw->reject(); });
    pDlg->exec();
    // The parent may have gone while the box ran, taking the box along.
    delete pDlg.data();
    return *pChosen;
}

} // namespace AlarmHostUI
