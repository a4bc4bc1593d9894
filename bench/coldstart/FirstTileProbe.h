#pragma once
// Ends the process once the first widget of a class has been painted: an application-wide
// filter notes the first paint event that reaches one, and the process exits when the event
// loop next turns, after that paint and the rest of its pass.
#include <QByteArray>
#include <QObject>

namespace PageBench {

class FirstTileProbe : public QObject
{
public:
    explicit FirstTileProbe(const char* pszClassName);
    // Exits (status 0) at the loop's next turn; for processes that see their paint themselves.
    static void ExitSoon();

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    QByteArray m_className;
    bool m_bSeen = false;
};

} // namespace PageBench
