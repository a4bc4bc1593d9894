/*
 * Turns a pending count and a mute deadline into Play and Stop calls on the output. Changes to
 * either go through Apply, which compares the wanted state with the current one, so the output
 * hears only transitions. A single-shot timer ends the mute.
 */
#include "AlarmSound.h"
#include <QTimer>
#include "AlarmSoundOutput.h"

namespace AlarmHostClient {

AlarmSound::AlarmSound(std::unique_ptr<AlarmSoundOutput> pOutput, QObject* pParent)
    : QObject(pParent), m_pOutput(std::move(pOutput)), m_pMuteTimer(new QTimer(this))
{
    m_pMuteTimer->setSingleShot(true);
    connect(m_pMuteTimer, &QTimer::timeout, this, &AlarmSound::OnMuteOver);
}

AlarmSound::~AlarmSound()
{
    if (m_bPlaying && m_pOutput)
        m_pOutput->Stop();
}

void AlarmSound::SetPendingCount(int nPending)
{
    m_nPending = nPending > 0 ? nPending : 0;
    Apply();
}

void AlarmSound::Mute(int nSeconds)
{
    if (nSeconds <= 0) {
        Unmute();
        return;
    }
    // At most a day: the timer counts in int milliseconds.
    nSeconds = qMin(nSeconds, 24 * 3600);
    m_mutedUntil = QDateTime::currentDateTime().addSecs(nSeconds);
    m_pMuteTimer->start(nSeconds * 1000);
    Apply();
    emit signalStateChanged();
}

void AlarmSound::Unmute()
{
    const bool bWasMuted = IsMuted();
    m_pMuteTimer->stop();
    // IsMuted tests only whether this time is valid, so it must be cleared before Apply runs.
    m_mutedUntil = QDateTime();
    Apply();
    if (bWasMuted)
        emit signalStateChanged();
}

void AlarmSound::OnMuteOver()
{
    Unmute();
}

void AlarmSound::Apply()
{
    const bool bWanted = m_nPending > 0 && !IsMuted();
    // Without an output m_bPlaying stays false, whatever the count.
    if (bWanted == m_bPlaying || !m_pOutput)
        return;
    m_bPlaying = bWanted;
    if (bWanted)
        m_pOutput->Play();
    else
        m_pOutput->Stop();
    emit signalStateChanged();
}

} // namespace AlarmHostClient
