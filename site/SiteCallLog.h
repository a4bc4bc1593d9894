#pragma once
// The site's record of every command it was sent, carried out or ignored and why: one line each,
// written at once, so that what a site did can be checked afterwards.
#include <cstdio>
#include <mutex>
#include <QString>

namespace AlarmSite {

class SiteCallLog
{
public:
    SiteCallLog() = default;
    ~SiteCallLog();
    SiteCallLog(const SiteCallLog&) = delete;
    SiteCallLog& operator=(const SiteCallLog&) = delete;

    // Appends to the file. False with the fault.
    bool Open(const QString& strPath, QString& strError);
    // "<ms since 1970> <what> <id> <details>"; any thread.
    void Add(const QString& strWhat, const QString& strId, const QString& strDetails);

private:
    std::mutex m_mutex;
    FILE* m_pFile = nullptr;
};

} // namespace AlarmSite
