#pragma once
#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

class QLayoutItem;
class QWidget;

namespace AlarmHostUI {

// Flow layout of the tile containers: rows follow the container's width, full rows are
// justified, the last row keeps the columns of the row above.
class QSelfAdaptingLayout : public QLayout
{
public:
    QSelfAdaptingLayout(QWidget* parent, int margin, int hSpacing, int vSpacing);
    QSelfAdaptingLayout(int margin, int hSpacing, int vSpacing);
    ~QSelfAdaptingLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;

    int horizontalSpacing() const;
    int verticalSpacing() const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // Height the rows need for the rectangle's width; moves the items unless measureOnly.
    virtual int doLayout(const QRect& rect, bool measureOnly) const;

private:
    QList<QLayoutItem*> itemList;
    int hSpace;
    int vSpace;
};

} // namespace AlarmHostUI
