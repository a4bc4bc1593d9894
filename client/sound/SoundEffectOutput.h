#pragma once
#include <QUrl>
#include "AlarmSoundOutput.h"

class QSoundEffect;

namespace AlarmHostClient {

// The alarm sound on the speakers, through Qt Multimedia, looped.
class SoundEffectOutput : public AlarmSoundOutput
{
public:
    // The client's own chime unless another WAV file is named.
    explicit SoundEffectOutput(const QUrl& source = QUrl(QStringLiteral("qrc:/sound/alarm.wav")));
    ~SoundEffectOutput() override;

    void Play() override;
    void Stop() override;

private:
    QSoundEffect* m_pEffect;
};

} // namespace AlarmHostClient
