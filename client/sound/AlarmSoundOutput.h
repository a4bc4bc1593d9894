#pragma once

namespace AlarmHostClient {

// Where the alarm sound goes: the speakers, or a test's recorder.
class AlarmSoundOutput
{
public:
    virtual ~AlarmSoundOutput() = default;
    // Starts the sound, repeating until Stop; a sound already playing goes on.
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

} // namespace AlarmHostClient
