/*
 * Loads the broker login from a file or from the environment and wipes it on request. ReadFile
 * parses into a local object and assigns it to this one as its last step, so a failed read leaves
 * the account held before as it was. ReadEnvironment replaces both fields without a check.
 */
#include "SiteCredentials.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QList>

namespace AlarmSite {

bool SiteCredentials::ReadFile(const QString& strPath, QString& strError)
{
    const QByteArray path = strPath.toLocal8Bit();
    // Opened first and looked at through the descriptor: the file checked is the file read.
    const int fd = open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // O_NOFOLLOW makes a symbolic link as the last path component fail here. O_NONBLOCK keeps the
    // open from waiting on a FIFO, which the file type test then turns away.
    if (fd < 0) {
        strError = QStringLiteral("%1: credentials file cannot be opened: %2").arg(strPath, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        strError = QStringLiteral("%1: credentials file is not a regular file").arg(strPath);
        return false;
    }
    // 077 masks the group and other bits: 0600 and 0400 leave 0, while 0640 leaves 040 and is
    // refused.
    if ((st.st_mode & 077) != 0 || st.st_uid != geteuid()) {
        close(fd);
        strError = QStringLiteral("%1: credentials file must belong to you and have mode 0600 (chmod 600 %1)").arg(strPath);
        return false;
    }
    if (st.st_size > 4096) {
        close(fd);
        strError = QStringLiteral("%1: credentials file is too long").arg(strPath);
        return false;
    }
    QByteArray content(static_cast<int>(st.st_size), '\0');
    const ssize_t nRead = read(fd, content.data(), static_cast<size_t>(content.size()));
    close(fd);
    if (nRead != content.size()) {
        strError = QStringLiteral("%1: credentials file cannot be read").arg(strPath);
        return false;
    }
    SiteCredentials read;
    const QList<QByteArray> listLines = content.split('\n');
    for (int i = 0; i < listLines.size(); ++i) {
        QByteArray line = listLines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        // Trimming serves this test alone: values keep their spaces, and an indented user= line is
        // a fault.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith('#'))
            continue;
        if (line.startsWith("user="))
            read.user = line.mid(5);
        else if (line.startsWith("password="))
            read.password = line.mid(9);
        else {
            // The line is not quoted: it may be the password itself.
            strError = QStringLiteral("%1: line %2: expected user=NAME or password=SECRET").arg(strPath).arg(i + 1);
            return false;
        }
    }
    // A missing password is accepted, a missing user is not.
    if (read.user.isEmpty()) {
        strError = QStringLiteral("%1: credentials file names no user").arg(strPath);
        return false;
    }
    *this = read;
    return true;
}

void SiteCredentials::ReadEnvironment()
{
    user = qgetenv("ALARMHOST_SITE_USER");
    password = qgetenv("ALARMHOST_SITE_PASSWORD");
}

void SiteCredentials::Clear()
{
    // Overwritten first, since clear alone would let go of the buffers with the bytes still in
    // them.
    user.fill('\0');
    password.fill('\0');
    user.clear();
    password.clear();
}

} // namespace AlarmSite
