#include "UICommonMdl/CIniFile.h"
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace UICommonMdl {

namespace {

// Settings are text: no NUL and no control bytes besides tab, line feed, form feed and carriage
// return. Bytes above 0x7f are left alone: the file may be in a local 8-bit encoding.
bool IsText(const QByteArray& content)
{
    for (const char ch : content) {
        const unsigned char uch = static_cast<unsigned char>(ch);
        if (uch < 0x20 && uch != '\t' && uch != '\n' && uch != '\f' && uch != '\r')
            return false;
        if (uch == 0x7f)
            return false;
    }
    return true;
}

CIniFile::FileState_e Inspect(const QString& strPath)
{
    const QFileInfo info(strPath);
    if (!info.exists())
        return CIniFile::FILE_MISSING;
    // Decided before anything opens it: opening a FIFO waits for a writer.
    if (!info.isFile())
        return CIniFile::FILE_NOT_REGULAR;
    QFile file;
#ifdef Q_OS_UNIX
    // Opened without waiting and looked at again through the open file, in case the path was
    // swapped for a FIFO after the look above.
    const int nFd = ::open(QFile::encodeName(strPath).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (nFd < 0)
        return CIniFile::FILE_UNREADABLE;
    struct stat st;
    if (::fstat(nFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(nFd);
        return CIniFile::FILE_NOT_REGULAR;
    }
    if (!file.open(nFd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(nFd);
        return CIniFile::FILE_UNREADABLE;
    }
#else
    file.setFileName(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return CIniFile::FILE_UNREADABLE;
#endif
    return IsText(file.readAll()) ? CIniFile::FILE_TEXT : CIniFile::FILE_NOT_TEXT;
}

} // namespace

CIniFile::CIniFile(const QString& strPath)
    : m_strPath(strPath), m_eFileState(Inspect(strPath)), m_pSettings(nullptr)
{
    if (m_eFileState == FILE_MISSING || m_eFileState == FILE_TEXT)
        m_pSettings = new QSettings(strPath, QSettings::IniFormat);
}

CIniFile::~CIniFile()
{
    delete m_pSettings;
}

QVariant CIniFile::ReadValue(const QString& strGroup, const QString& strKey, const QVariant& defaultValue) const
{
    if (!m_pSettings)
        return defaultValue;
    return m_pSettings->value(strGroup + QLatin1Char('/') + strKey, defaultValue);
}

void CIniFile::WriteValue(const QString& strGroup, const QString& strKey, const QVariant& value)
{
    if (!m_pSettings)
        return;
    m_pSettings->setValue(strGroup + QLatin1Char('/') + strKey, value);
    m_pSettings->sync();
}

bool CIniFile::IsReadable() const
{
    if (m_eFileState == FILE_MISSING)
        return true;
    return m_pSettings && QFileInfo(m_strPath).isReadable() && m_pSettings->status() != QSettings::FormatError
        && m_pSettings->status() != QSettings::AccessError;
}

} // namespace UICommonMdl
