#pragma once
// The built client as a separate process, run as a user or a script runs it, on the offscreen
// platform.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ClientProcess {

struct Run
{
    // Stays -1 unless the client ended normally, so a failed start, a timeout or a crash differs
    // from the exit codes the tests expect.
    int nExit = -1;
    QString strErr;
    QString strOut;
};

inline QString BinDir()
{
    return QCoreApplication::applicationDirPath();
}

inline QString ClientPath()
{
    return BinDir() + QStringLiteral("/alarmhost-client");
}

// The user's folders the client writes its settings and journal into, scratch for this test
// process so that no test writes into the home of whoever runs it.
inline QString ScratchHome()
{
    static QTemporaryDir s_dir;
    return s_dir.path();
}

inline QProcessEnvironment ClientEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), ScratchHome() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), ScratchHome() + QStringLiteral("/data"));
    return env;
}

inline Run RunClient(const QStringList& listArgs, const QString& strWorkDir = QString(),
                     const QProcessEnvironment& environment = ClientEnvironment())
{
    QProcess process;
    process.setProgram(ClientPath());
    process.setArguments(listArgs);
    if (!strWorkDir.isEmpty())
        process.setWorkingDirectory(strWorkDir);
    process.setProcessEnvironment(environment);
    process.start();
    Run run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.strErr = QStringLiteral("(the client did not finish)");
        return run;
    }
    run.nExit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.strErr = QString::fromLocal8Bit(process.readAllStandardError());
    run.strOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    return run;
}

inline bool WriteFile(const QString& strPath, const QByteArray& content)
{
    QFile file(strPath);
    // A partial write counts as a failure, so no test runs on half a file.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace ClientProcess
