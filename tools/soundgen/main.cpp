// Writes the client's alarm sound: ah_soundgen <file.wav>. A two-tone chime, then a pause, as
// one period of a sound the client loops while an alarm waits for an operator. 16-bit mono PCM.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

const int RATE = 22050;
const double PI = 3.14159265358979323846;

void Tone(std::vector<int16_t>& vecSamples, double dHz, double dSeconds, double dLevel)
{
    const int nCount = static_cast<int>(dSeconds * RATE);
    const int nFade = RATE / 100;   // 10 ms edges: no clicks
    for (int i = 0; i < nCount; ++i) {
        double dEnvelope = 1.0;
        if (i < nFade)
            dEnvelope = double(i) / nFade;
        else if (i > nCount - nFade)
            dEnvelope = double(nCount - i) / nFade;
        // A little of the third harmonic makes it carry over room noise.
        const double dT = double(i) / RATE;
        const double dValue = std::sin(2 * PI * dHz * dT) + 0.25 * std::sin(2 * PI * 3 * dHz * dT);
        vecSamples.push_back(static_cast<int16_t>(dValue / 1.25 * dEnvelope * dLevel * 32767));
    }
}

void Silence(std::vector<int16_t>& vecSamples, double dSeconds)
{
    vecSamples.insert(vecSamples.end(), static_cast<size_t>(dSeconds * RATE), 0);
}

void Put32(std::FILE* pFile, uint32_t n)
{
    const unsigned char bytes[4] = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    std::fwrite(bytes, 1, 4, pFile);
}

void Put16(std::FILE* pFile, uint16_t n)
{
    const unsigned char bytes[2] = {uint8_t(n), uint8_t(n >> 8)};
    std::fwrite(bytes, 1, 2, pFile);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ah_soundgen FILE.wav\n");
        return 2;
    }
    std::vector<int16_t> vecSamples;
    Tone(vecSamples, 988, 0.22, 0.7);
    Silence(vecSamples, 0.04);
    Tone(vecSamples, 740, 0.30, 0.7);
    Silence(vecSamples, 0.9);

    std::FILE* pFile = std::fopen(argv[1], "wb");
    if (!pFile) {
        std::perror(argv[1]);
        return 1;
    }
    const uint32_t nData = static_cast<uint32_t>(vecSamples.size() * 2);
    std::fwrite("RIFF", 1, 4, pFile);
    Put32(pFile, 36 + nData);
    std::fwrite("WAVEfmt ", 1, 8, pFile);
    Put32(pFile, 16);
    Put16(pFile, 1);            // PCM
    Put16(pFile, 1);            // mono
    Put32(pFile, RATE);
    Put32(pFile, RATE * 2);     // bytes per second
    Put16(pFile, 2);            // bytes per frame
    Put16(pFile, 16);           // bits per sample
    std::fwrite("data", 1, 4, pFile);
    Put32(pFile, nData);
    for (int16_t n : vecSamples)
        Put16(pFile, static_cast<uint16_t>(n));
    const bool bOk = std::fclose(pFile) == 0;
    return bOk ? 0 : 1;
}
