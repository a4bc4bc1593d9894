#pragma once
// The limit the page is judged against: a QListView in icon mode with uniform item sizes and a
// delegate that paints outline, icon and name, over a list model of the same zone records.
// Device events reach it in batches, as they reach the page.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>
#include <QObject>
#include <QString>
#include "link/IAlarmHostObserver.h"

class QListView;
class QWidget;

namespace PageBench {

class ZoneRecordModel;

class ViewLimit : public QObject
{
    Q_OBJECT
public:
    using Param = DeviceFuncLogical::IAlarmHostObserver::Param;

    // bSettle: the window, shown, is given its first events before anything else comes (a
    // process timing its own start wants none of that wait).
    ViewLimit(int nWidth, int nHeight, bool bSettle = true);
    ~ViewLimit() override;

    // Replaces the records by those of zones 1..nRecords of the host and paints the view once.
    // Wall milliseconds.
    double Open(int64_t llHost, int nRecords);
    int Count() const;
    // Items painted by the last Open.
    int Painted() const { return m_nPainted; }
    void NotePainted() { ++m_nPainted; }
    QListView* View() const { return m_pView; }
    // Whether the zone's item lies wholly in the view's visible part.
    bool ZoneOnScreen(int nZone) const;

    // Any thread: appends under the lock; one queued drain applies the batch in order.
    void Notify(const Param& param);

    // Called for each item painted: zone number and the icon slot it shows.
    std::function<void(int, int)> fnPainted;

private slots:
    void OnDrain();

private:
    QWidget* m_pWindow;
    QListView* m_pView;
    ZoneRecordModel* m_pModel;
    std::unordered_map<std::string, int> m_mapRows;   // code -> row
    std::mutex m_mutex;
    std::vector<Param> m_vecIncoming;
    bool m_bPosted = false;
    int m_nPainted = 0;
};

} // namespace PageBench
