/*
 * Turns termination signals into a Qt signal through a non-blocking pipe: the handler writes the
 * number, and a socket notifier on the read end emits it from the event loop.
 */
#include "JournalShutdownSignals.h"
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <QSocketNotifier>

namespace AlarmHostClient {

namespace {

int s_anPipe[2] = {-1, -1};
const int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int nSignal)
{
    // Only what is safe in a handler: one write, errno kept for the code it interrupted.
    const int nSavedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(nSignal);
    [[maybe_unused]] const ssize_t n = ::write(s_anPipe[1], &byte, 1);
    errno = nSavedErrno;
}

} // namespace

JournalShutdownSignals::JournalShutdownSignals(QObject* pParent)
    : QObject(pParent)
{
    // A second instance stops here with no notifier and not installed, so its destructor leaves
    // the first one's pipe and handlers alone.
    if (s_anPipe[0] >= 0 || ::pipe2(s_anPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_pNotifier = new QSocketNotifier(s_anPipe[0], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &JournalShutdownSignals::OnReadable);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_bInstalled = true;
    for (const int nSignal : SIGNALS)
        m_bInstalled = ::sigaction(nSignal, &action, nullptr) == 0 && m_bInstalled;
}

JournalShutdownSignals::~JournalShutdownSignals()
{
    if (!m_pNotifier)
        return;
    // The default handlers come back before the pipe closes; otherwise a late signal would write
    // to a closed or reused descriptor.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int nSignal : SIGNALS)
        ::sigaction(nSignal, &action, nullptr);
    delete m_pNotifier;
    ::close(s_anPipe[0]);
    ::close(s_anPipe[1]);
    s_anPipe[0] = s_anPipe[1] = -1;
}

void JournalShutdownSignals::OnReadable()
{
    unsigned char byte = 0;
    // The pipe is non-blocking, so an empty one ends the loop instead of stalling the event loop.
    while (::read(s_anPipe[0], &byte, 1) == 1)
        emit signalRequested(byte);
}

} // namespace AlarmHostClient
