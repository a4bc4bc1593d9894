/*
 * Starts the client that lies beside the test program, waits for it to end, and returns its exit
 * code and both output streams in one Run.
 */
#pragma once
// The built client as a separate process, run as a user or a script runs it, on the offscreen
// platform.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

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

inline QProcessEnvironment ClientEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

inline Run RunClient(const QStringList& listArgs, const QString& strWorkDir = QString())
{
    QProcess process;
    process.setProgram(ClientPath());
    process.setArguments(listArgs);
    if (!strWorkDir.isEmpty())
        process.setWorkingDirectory(strWorkDir);
    process.setProcessEnvironment(ClientEnvironment());
    process.start();
    Run run;
    // Waits up to two minutes. A client that could not be started ends up here as well.
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Waits for the killed process to be gone before its QProcess is destroyed.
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
