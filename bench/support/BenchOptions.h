#pragma once
// The command line every benchmark takes, read with QCommandLineParser.
//   --quick      every workload at a tiny size, nothing judged (for CI)
//   --count      GUI-thread rows judged by instructions counted under callgrind, the
//                wall-time ratio of the ordinary run beside
//   --only=a,b   these workloads alone
//   --repeats=N  repeats of the workloads that take them
#include <string>
#include <QStringList>

class QCoreApplication;

namespace PageBench {

class BenchOptions
{
public:
    // Reads the application's arguments; exits with the usage for --help or a wrong option.
    // listWorkloads names what --only may pick.
    BenchOptions(const QCoreApplication& app, const QString& strDescription, const QStringList& listWorkloads,
                 bool bTakesZones = false);

    bool Quick() const { return m_bQuick; }
    bool Count() const { return m_bCount; }
    // This process is the counted child of a --count run.
    bool CountedChild() const { return m_bCountedChild; }
    bool Wanted(const char* pWorkload) const;
    int Repeats(int nDefault) const { return m_nRepeats > 0 ? m_nRepeats : nDefault; }
    int Zones(int nDefault) const { return m_nZones > 0 ? m_nZones : nDefault; }
    // The arguments for the counted child: these options, narrowed to listCounted.
    QStringList ChildArguments(const QStringList& listCounted) const;

private:
    bool m_bQuick = false;
    bool m_bCount = false;
    bool m_bCountedChild = false;
    QStringList m_listOnly;
    int m_nRepeats = 0;
    int m_nZones = 0;
};

} // namespace PageBench
