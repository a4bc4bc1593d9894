#include "PlainTileList.h"
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include "Measure.h"
#include "PlainFlowLayout.h"
#include "UICommonMdl/CommonFun.h"
#include "icons/AlarmHostIconManager.h"

namespace PageBench {

PlainTileList::PlainTileList(int nWidth, int nHeight, const QString& strStyleSheet)
    : m_pWindow(new QWidget)
    , m_pContainer(nullptr)
    , m_pLayout(nullptr)
{
    m_pixmap = AlarmHostUI::AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_DISARMED);
    // Without the skin's icon a gray square takes its place, so the tiles still have a pixmap to
    // paint.
    if (m_pixmap.isNull()) {
        m_pixmap = QPixmap(56, 56);
        m_pixmap.fill(Qt::gray);
    }
    if (!strStyleSheet.isEmpty())
        m_pWindow->setStyleSheet(strStyleSheet);
    m_pWindow->resize(nWidth, nHeight);
    m_pContainer = new QWidget(m_pWindow);
    m_pContainer->setGeometry(0, 0, nWidth, nHeight);
    m_pLayout = new PlainFlowLayout(m_pContainer, 10);
    m_pWindow->show();
    Settle();
}

PlainTileList::~PlainTileList()
{
    // The container, its layout and the tiles go with the window through Qt's parent ownership.
    delete m_pWindow;
}

QWidget* PlainTileList::MakeTile(QWidget* pParent, const QPixmap& pixmap, int nNumber)
{
    auto* pTile = new QWidget(pParent);
    // Of the 115 pixels in height, margins take 20 and the text 25, which leaves 70 for the icon.
    pTile->setFixedSize(115, 115);
    auto* pLayout = new QVBoxLayout(pTile);
    pLayout->setContentsMargins(10, 10, 10, 10);
    pLayout->setSpacing(0);
    auto* pIcon = new QLabel(pTile);
    pIcon->setAlignment(Qt::AlignCenter);
    pIcon->setPixmap(pixmap);
    auto* pText = new QLabel(QStringLiteral("Zone %1").arg(nNumber), pTile);
    pText->setAlignment(Qt::AlignCenter);
    pText->setFixedHeight(25);
    pLayout->addWidget(pIcon);
    pLayout->addWidget(pText);
    return pTile;
}

QString PlainTileList::SkinStyleSheet()
{
    QFile file(QCoreApplication::applicationDirPath()
               + QStringLiteral("/Skin/%1/AlarmHostUI/AlarmHost.css").arg(UICommonMdl::CommonFun::GetCurrnetSkin()));
    // An unreadable file gives an empty string, which the constructor treats as no style sheet.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

double PlainTileList::Fill(int nTiles)
{
    const double dStart = WallMs();
    // The item is taken out first, so the layout keeps no pointer to a deleted widget. The clock
    // already runs, so removing the old tiles is part of the result.
    while (QLayoutItem* pItem = m_pLayout->takeAt(0)) {
        delete pItem->widget();
        delete pItem;
    }
    m_listTiles.clear();
    for (int i = 0; i < nTiles; ++i) {
        QWidget* pTile = MakeTile(m_pContainer, m_pixmap, i + 1);
        m_pLayout->addWidget(pTile);
        m_listTiles.append(pTile);
    }
    // Qt shows widgets added to a visible parent's layout, and lays them out, through posted
    // events, so the loop has to run. Zero tiles pass at once.
    while (!AllShown()) {
        QCoreApplication::processEvents();
        if (WallMs() - dStart > 120000)
            return -1;
    }
    return WallMs() - dStart;
}

bool PlainTileList::AllShown() const
{
    for (QWidget* pTile : m_listTiles) {
        if (!pTile->isVisible() || pTile->pos() == QPoint(0, 0))
            return false;
    }
    return true;
}

} // namespace PageBench
