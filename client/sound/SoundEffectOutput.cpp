#include "SoundEffectOutput.h"
#include <QSoundEffect>

// The chime lives in the client's static library: its resource is registered by hand.
static void InitSoundResource()
{
    Q_INIT_RESOURCE(sound);
}

namespace AlarmHostClient {

SoundEffectOutput::SoundEffectOutput(const QUrl& source)
    : m_pEffect(new QSoundEffect)
{
    InitSoundResource();
    m_pEffect->setSource(source);
    m_pEffect->setLoopCount(QSoundEffect::Infinite);
}

SoundEffectOutput::~SoundEffectOutput()
{
    m_pEffect->stop();
    delete m_pEffect;
}

void SoundEffectOutput::Play()
{
    if (!m_pEffect->isPlaying())
        m_pEffect->play();
}

void SoundEffectOutput::Stop()
{
    m_pEffect->stop();
}

} // namespace AlarmHostClient
