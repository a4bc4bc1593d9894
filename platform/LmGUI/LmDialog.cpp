/*
 * Builds a modal dialog frame: a title label on top, a central holder below it, and a
 * right-aligned row of the requested buttons. Callers fill the holder through AddCentralWidget and
 * react to the two button signals, because a click here neither accepts nor closes the dialog. The
 * buttons are kept in a map by their code, so later calls can find them again.
 */
#include "LmGUI/LmDialog.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace LmGUI {

LmDialog::LmDialog(QWidget* pParent, int nFlags)
    : QDialog(pParent), m_nFlags(nFlags)
{
    setModal(true);
    setAttribute(Qt::WA_StyledBackground, true);
}

LmCustomDialog::LmCustomDialog(int nButtons, QWidget* pParent, int nFlags)
    : LmDialog(pParent, nFlags)
{
    setObjectName(QStringLiteral("LmCustomDialog"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 10);
    pLayout->setSpacing(0);

    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("LmDialogTitle"));
    m_pTitle->setTextFormat(Qt::PlainText);
    m_pTitle->setMinimumHeight(30);
    m_pTitle->setContentsMargins(10, 0, 10, 0);
    pLayout->addWidget(m_pTitle);

    m_pCentralHolder = new QWidget(this);
    m_pCentralHolder->setObjectName(QStringLiteral("LmDialogCentral"));
    m_pCentralLayout = new QVBoxLayout(m_pCentralHolder);
    m_pCentralLayout->setContentsMargins(0, 0, 0, 0);
    m_pCentralLayout->setSpacing(0);
    // Stretch 1 gives the holder the spare height when the dialog grows; the title and the button
    // row are added without stretch.
    pLayout->addWidget(m_pCentralHolder, 1);

    auto* pButtons = new QHBoxLayout;
    pButtons->setContentsMargins(10, 0, 10, 0);
    pButtons->addStretch(1);
    // nButtons is a bit mask: 0x400400 is Ok | Cancel and makes both buttons, while 0 leaves the
    // row empty.
    if (nButtons & Ok) {
        auto* pOk = new QPushButton(tr("OK"), this);
        pOk->setObjectName(QStringLiteral("LmDialogOk"));
        pOk->setMinimumSize(80, 25);
        pOk->setDefault(true);
        connect(pOk, SIGNAL(clicked()), this, SIGNAL(SignalOkButtonClicked()));
        m_mapButtons.insert(Ok, pOk);
        pButtons->addWidget(pOk);
    }
    if (nButtons & Cancel) {
        auto* pCancel = new QPushButton(tr("Cancel"), this);
        pCancel->setObjectName(QStringLiteral("LmDialogCancel"));
        pCancel->setMinimumSize(80, 25);
        connect(pCancel, SIGNAL(clicked()), this, SIGNAL(SignalCancelButtonClicked()));
        m_mapButtons.insert(Cancel, pCancel);
        pButtons->addWidget(pCancel);
    }
    pLayout->addLayout(pButtons);
}

// The holder becomes the widget's parent and so deletes it with the dialog. Repeated calls stack
// widgets from top to bottom.
void LmCustomDialog::AddCentralWidget(QWidget* pWidget)
{
    if (!pWidget)
        return;
    pWidget->setParent(m_pCentralHolder);
    m_pCentralLayout->addWidget(pWidget);
}

void LmCustomDialog::SetTitle(const QString& strTitle)
{
    m_pTitle->setText(strTitle);
    setWindowTitle(strTitle);
}

QString LmCustomDialog::GetTitle() const
{
    return m_pTitle->text();
}

void LmCustomDialog::SetButtonText(int nButton, const QString& strText)
{
    // A code whose button was not requested in the constructor looks up as null, and the call does
    // nothing.
    if (QPushButton* pButton = m_mapButtons.value(nButton, nullptr))
        pButton->setText(strText);
}

} // namespace LmGUI
