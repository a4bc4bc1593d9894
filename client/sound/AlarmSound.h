#pragma once
#include <memory>
#include <QDateTime>
#include <QObject>

class QTimer;

namespace AlarmHostClient {

class AlarmSoundOutput;

// The console's alarm sound: on while alarms wait for acknowledgement, unless this console's
// operator muted it; a mute lasts a set time and then the sound comes back if alarms still
// wait. GUI thread.
class AlarmSound : public QObject
{
    Q_OBJECT
public:
    enum { DEFAULT_MUTE_MINUTES = 5 };

    explicit AlarmSound(std::unique_ptr<AlarmSoundOutput> pOutput, QObject* pParent = nullptr);
    ~AlarmSound() override;

    void SetPendingCount(int nPending);
    // Silences the sound for nSeconds from now (a new mute replaces the old one).
    void Mute(int nSeconds);
    void Unmute();

    bool IsPlaying() const { return m_bPlaying; }
    bool IsMuted() const { return m_mutedUntil.isValid(); }
    QDateTime MutedUntil() const { return m_mutedUntil; }

signals:
    // Playing or not, muted or not: what the window shows of the sound.
    void signalStateChanged();

private slots:
    void OnMuteOver();

private:
    void Apply();

    std::unique_ptr<AlarmSoundOutput> m_pOutput;
    QTimer* m_pMuteTimer;
    QDateTime m_mutedUntil;
    int m_nPending = 0;
    bool m_bPlaying = false;
};

} // namespace AlarmHostClient
