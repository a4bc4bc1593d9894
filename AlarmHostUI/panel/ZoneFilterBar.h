#pragma once
#include <QWidget>
#include "tiles/ZoneFilter.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace AlarmHostUI {

// The zone pane's filter row: which zones to show by state, and a search in their names. It
// only says what the operator chose; the panel hands that to the lists on show.
class ZoneFilterBar : public QWidget
{
    Q_OBJECT
public:
    explicit ZoneFilterBar(QWidget* pParent = nullptr);

    ZoneFilter Filter() const;
    QComboBox* StateBox() const { return m_pState; }
    QLineEdit* SearchField() const { return m_pSearch; }
    // A widget of the panel's shown after the search (the zone count).
    void AddBeside(QWidget* pWidget);
    // Back to every zone; told once.
    void ShowAll();
    void ClearSearch();

public slots:
    // The search field takes the focus with its text selected, to be typed over.
    void FocusSearch();

signals:
    void signalFilterChanged();
    // Return in the search field: the operator goes on to the zones found.
    void signalSearchEntered();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private slots:
    void OnChanged();

private:
    QLabel* m_pLabel;
    QComboBox* m_pState;
    QLineEdit* m_pSearch;
    QHBoxLayout* m_pLayout;
    bool m_bQuiet = false;
};

} // namespace AlarmHostUI
