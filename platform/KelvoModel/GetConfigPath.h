#pragma once
#include "LmPlatformExport.h"
#include <string>

namespace KelvoModel {

// Where the host keeps its configuration files.
class LM_PLATFORM_EXPORT GetConfigPath
{
public:
    static GetConfigPath* instance();

    // The absolute path of a configuration file of that name.
    std::string GetAbsolutePath(const std::string& strFileName) const;
    // The folder: "config" beside the application unless the host sets another.
    std::string GetConfigDir() const;
    void SetConfigDir(const std::string& strDir);

private:
    GetConfigPath() = default;
    std::string m_strDir;
};

} // namespace KelvoModel
