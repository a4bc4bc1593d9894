#pragma once
// The baseline flow layout: items left to right, a new row when the next one does not fit.
#include <QLayout>
#include <QList>

namespace PageBench {

class PlainFlowLayout : public QLayout
{
public:
    explicit PlainFlowLayout(QWidget* pParent = nullptr, int nSpacing = 10);
    ~PlainFlowLayout() override;

    void addItem(QLayoutItem* pItem) override;
    QLayoutItem* itemAt(int nIndex) const override;
    QLayoutItem* takeAt(int nIndex) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int nWidth) const override;

private:
    int Place(const QRect& rect, bool bMove) const;

    QList<QLayoutItem*> m_listItems;
    int m_nSpacing;
};

} // namespace PageBench
