#include "FirstTileProbe.h"
#include <cstdio>
#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace PageBench {

FirstTileProbe::FirstTileProbe(const char* pszClassName)
    : m_className(pszClassName)
{
    QCoreApplication::instance()->installEventFilter(this);
}

void FirstTileProbe::ExitSoon()
{
    // Without the teardown: both processes of the comparison end alike, at the same point.
    QTimer::singleShot(0, []() {
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(0);
    });
}

bool FirstTileProbe::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (!m_bSeen && pEvent->type() == QEvent::Paint && pObject->inherits(m_className.constData())) {
        m_bSeen = true;
        ExitSoon();
    }
    return false;
}

} // namespace PageBench
