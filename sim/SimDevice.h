#pragma once
// A device object as GetDevice hands it out: a snapshot that lives until Release.
#include <atomic>
#include <memory>
#include <string>
#include "host/KelvoLogic.h"

namespace AlarmSim {

class SimDevice : public KelvoLogic::IDevice
{
public:
    SimDevice(const std::string& strModel, const std::string& strBuildTime, int nVideo, int nZones, int nOutputs,
              std::shared_ptr<std::atomic<int>> spOutstanding);
    virtual ~SimDevice();

    int GetChannelCount(int nChannelType) override;
    const char* GetBuildTime() override;
    const char* GetModel() override;
    void Release() override;

private:
    std::string m_strModel;
    std::string m_strBuildTime;
    int m_nVideo;
    int m_nZones;
    int m_nOutputs;
    std::shared_ptr<std::atomic<int>> m_spOutstanding;
};

} // namespace AlarmSim
