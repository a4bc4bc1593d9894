/*
 * Reports channel counts and texts fixed at construction, and keeps a shared counter of living
 * devices that the constructor raises and the destructor lowers.
 */
#include "SimDevice.h"

namespace AlarmSim {

SimDevice::SimDevice(const std::string& strModel, const std::string& strBuildTime, int nVideo, int nZones,
                     int nOutputs, std::shared_ptr<std::atomic<int>> spOutstanding)
    : m_strModel(strModel)
    , m_strBuildTime(strBuildTime)
    , m_nVideo(nVideo)
    , m_nZones(nZones)
    , m_nOutputs(nOutputs)
    , m_spOutstanding(std::move(spOutstanding))
{
    ++*m_spOutstanding;
}

SimDevice::~SimDevice()
{
    --*m_spOutstanding;
}

int SimDevice::GetChannelCount(int nChannelType)
{
    switch (nChannelType) {
    case KelvoLogic::CHANNEL_VIDEO: return m_nVideo;
    case KelvoLogic::CHANNEL_ZONE: return m_nZones;
    case KelvoLogic::CHANNEL_ALARM_OUT: return m_nOutputs;
    default: return 0;
    }
}

const char* SimDevice::GetBuildTime()
{
    // The pointer belongs to the device and is invalid after Release.
    return m_strBuildTime.c_str();
}

const char* SimDevice::GetModel()
{
    return m_strModel.c_str();
}

void SimDevice::Release()
{
    // The device must have been created with new, and must not be used after this.
    delete this;
}

} // namespace AlarmSim
