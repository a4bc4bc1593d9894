#include "panel/ZoneFilterBar.h"
#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include "LmGUI/LmComboBox.h"
#include "LmGUI/LmLineEdit.h"

namespace AlarmHostUI {

ZoneFilterBar::ZoneFilterBar(QWidget* pParent)
    : QWidget(pParent)
    , m_pLabel(new QLabel(this))
    , m_pState(new LmGUI::LmComboBox(this))
    , m_pSearch(new LmGUI::LmLineEdit(this))
    , m_pLayout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("wgtZoneFilter"));
    m_pLabel->setObjectName(QStringLiteral("labelZoneFilter"));
    m_pState->setObjectName(QStringLiteral("cmbZoneFilter"));
    m_pSearch->setObjectName(QStringLiteral("editZoneSearch"));

    m_pLabel->setText(tr("Show"));
    m_pLabel->setBuddy(m_pState);
    // In the order of ZoneFilter::State_e.
    m_pState->addItem(tr("All zones"));
    m_pState->addItem(tr("In alarm"));
    m_pState->addItem(tr("Bypassed or isolated"));
    m_pState->addItem(tr("Armed"));
    m_pState->addItem(tr("Not ready"));
    m_pState->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pState->setFocusPolicy(Qt::StrongFocus);
    m_pState->setAccessibleName(tr("Zones shown"));

    m_pSearch->setPlaceholderText(tr("Search zone names"));
    m_pSearch->setClearButtonEnabled(true);
    m_pSearch->setFocusPolicy(Qt::StrongFocus);
    m_pSearch->setAccessibleName(tr("Search zone names"));
    m_pSearch->setFixedWidth(220);   // steady while the count beside it changes
    m_pSearch->installEventFilter(this);

    m_pLayout->setContentsMargins(9, 0, 9, 4);
    m_pLayout->setSpacing(6);
    m_pLayout->addWidget(m_pLabel);
    m_pLayout->addWidget(m_pState);
    m_pLayout->addWidget(m_pSearch);
    m_pLayout->addStretch(1);
    setFixedHeight(30);

    connect(m_pState, SIGNAL(currentIndexChanged(int)), this, SLOT(OnChanged()));
    connect(m_pSearch, SIGNAL(textChanged(QString)), this, SLOT(OnChanged()));
    connect(m_pSearch, SIGNAL(returnPressed()), this, SIGNAL(signalSearchEntered()));
}

void ZoneFilterBar::AddBeside(QWidget* pWidget)
{
    m_pLayout->insertWidget(m_pLayout->count() - 1, pWidget);
}

ZoneFilter ZoneFilterBar::Filter() const
{
    return ZoneFilter(m_pState->currentIndex(), m_pSearch->text());
}

void ZoneFilterBar::ShowAll()
{
    m_bQuiet = true;
    m_pState->setCurrentIndex(ZoneFilter::STATE_ALL);
    m_pSearch->clear();
    m_bQuiet = false;
    emit signalFilterChanged();
}

void ZoneFilterBar::ClearSearch()
{
    m_pSearch->clear();
}

void ZoneFilterBar::FocusSearch()
{
    // Without a zone list on show there is nothing to search, and a hidden field would take
    // the focus once it shows.
    if (!isVisible())
        return;
    m_pSearch->setFocus(Qt::ShortcutFocusReason);
    m_pSearch->selectAll();
}

void ZoneFilterBar::OnChanged()
{
    if (!m_bQuiet)
        emit signalFilterChanged();
}

void ZoneFilterBar::showEvent(QShowEvent* pEvent)
{
    // The skin's padding and drop-down are not in the box's own measure: the longest choice is
    // measured in the box's font once the skin has styled it.
    int nWidest = 0;
    for (int i = 0; i < m_pState->count(); ++i)
        nWidest = std::max(nWidest, m_pState->fontMetrics().horizontalAdvance(m_pState->itemText(i)));
    m_pState->setMinimumWidth(std::max(m_pState->minimumWidth(), nWidest + 48));
    QWidget::showEvent(pEvent);
}

bool ZoneFilterBar::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Escape empties the search; an empty field leaves Escape to whoever wants it.
    if (pWatched == m_pSearch && pEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape && !m_pSearch->text().isEmpty()) {
        m_pSearch->clear();
        return true;
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

} // namespace AlarmHostUI
