#include "tiles/AlarmHostIconManager.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include "UICommonMdl/CommonFun.h"
#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif
#if defined(Q_OS_LINUX)
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace AlarmHostUI {

namespace {

const char* const s_arrFiles[AlarmHostIconManager::ICON_SLOT_COUNT] = {
    "AlarmHostOnline.png",      // 0
    "AlarmHostOffline.png",     // 1
    "AlarmHostDefence.png",     // 2
    "AlarmHostWithDraw.png",    // 3
    "zixitong.png",             // 4
    "zixitonglixian.png",       // 5
    "Subsystembufang.png",      // 6
    "Subsystempanglu.png",      // 7
    "Subsystempanglu.png",      // 8
    "Subsystemchefang.png",     // 9
    "jiedianweijihuo.png",      // 10
    "fangqubufang.png",         // 11
    nullptr,                    // 12
    "fangquchefang.png",        // 13
    "fangquzhengchang.png",     // 14
    "fangqupanglu.png",         // 15
    "fangqugeli.png",           // 16
    "fangqubaojing.png",        // 17
    "fangquxiaojing.png",       // 18
    "zixitongzhengchang.png",   // 19
    "zixitongjihuo.png",        // 20
    "zixitongweijihuo.png",     // 21
    "zixitongbufang.png",       // 22
    nullptr,                    // 23
    "zixitongchefang.png",      // 24
    nullptr,                    // 25
    "zixitongbaojing.png",      // 26
    "partdefence.png",          // 27
    "lijibufang.png",           // 28
    "qiangzhibufang.png",       // 29
    "chefang.png",              // 30
    "zhengchang.png",           // 31
    "panglu.png",               // 32
    "geli.png",                 // 33
    nullptr,                    // 34
    "xiaojing.png",             // 35
    nullptr,                    // 36
    "weijihuo.png",             // 37
    "jihuo.png",                // 38
    "lijibufang.png",           // 39
    "qiangzhibufang.png",       // 40
    "chefang.png",              // 41
    nullptr,                    // 42
    "SubsystemAlarm.png",       // 43
    "AlarmHostAlarm.png"        // 44
};

// What identifies one version of a file on disk.
struct FileStamp
{
    bool bExists = false;
    qint64 nSize = -1;
    qint64 nModified = 0;   // modification time, as fine as the platform gives it

    bool operator==(const FileStamp& other) const
    {
        return bExists == other.bExists && nSize == other.nSize && nModified == other.nModified;
    }
};

// One status query per file: the local-time conversions of QFileInfo would cost more than
// the query itself, and this runs for every tile that is made.
FileStamp StampOf(const QString& strPath)
{
    FileStamp stamp;
#if defined(Q_OS_UNIX)
    struct stat st;
    if (::stat(QFile::encodeName(strPath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.bExists = true;
    stamp.nSize = static_cast<qint64>(st.st_size);
#if defined(Q_OS_MACOS)
    stamp.nModified = static_cast<qint64>(st.st_mtimespec.tv_sec) * 1000000000 + st.st_mtimespec.tv_nsec;
#else
    stamp.nModified = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#endif
#else
    const QFileInfo info(strPath);
    if (!info.isFile())
        return stamp;
    stamp.bExists = true;
    stamp.nSize = info.size();
    stamp.nModified = info.lastModified().toMSecsSinceEpoch();
#endif
    return stamp;
}

// What a file gave when it was last decoded. It is decoded again only when its path
// (working directory, skin name and file name) or its stamp differ.
struct DecodedFile
{
    FileStamp stamp;
    QPixmap pixmap;
};

// Every tile's constructor fills the table again, so a fill with nothing changed must not cost
// one status query per file. The folder the table was filled from is watched: as long as it is
// the same folder and the kernel reports no change in it, the table is still current. The
// kernel queues the change when it happens, so a file replaced just before a fill is seen by it.
struct FolderWatch
{
#if defined(Q_OS_LINUX)
    int nFd = -1;
    int nWd = -1;
    QByteArray baDir;
    dev_t nDev = 0;
    ino_t nIno = 0;
#endif
    bool bCurrent = false;   // the table is what a full fill of that folder would give

#if defined(Q_OS_LINUX)
    ~FolderWatch()
    {
        if (nFd >= 0)
            ::close(nFd);
    }

    // True when something may have changed in the folder since it was armed.
    bool Fired()
    {
        bool bFired = false;
        char buffer[4096];
        for (;;) {
            const ssize_t nRead = ::read(nFd, buffer, sizeof(buffer));
            if (nRead > 0) {
                bFired = true;
                continue;
            }
            if (nRead < 0 && errno == EINTR)
                continue;
            if (nRead < 0 && errno == EAGAIN)
                return bFired;
            return true;
        }
    }

    bool Unchanged(const QByteArray& baPath, const struct stat& stDir)
    {
        return bCurrent && baPath == baDir && stDir.st_dev == nDev && stDir.st_ino == nIno && !Fired();
    }

    // Watches the folder from now on; false when it cannot be watched.
    bool Arm(const QByteArray& baPath, const struct stat& stDir)
    {
        if (nFd < 0)
            nFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (nFd < 0)
            return false;
        if (nWd >= 0 && baPath != baDir)
            ::inotify_rm_watch(nFd, nWd);
        nWd = ::inotify_add_watch(nFd, baPath.constData(),
                                  IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM
                                      | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF);
        Fired();   // what came before this fill is covered by it
        baDir = baPath;
        nDev = stDir.st_dev;
        nIno = stDir.st_ino;
        return nWd >= 0;
    }
#endif
};

// A QPixmap may only exist while the application object does, so the table is made on first
// use and released when the application goes down.
struct IconTable
{
    QPixmap arrPixmaps[AlarmHostIconManager::ICON_SLOT_COUNT];
    QHash<QString, DecodedFile> hashDecoded;
    FolderWatch watch;
};

IconTable* s_pTable = nullptr;
int s_nDecodeCount = 0;

void ReleaseTable()
{
    delete s_pTable;
    s_pTable = nullptr;
}

IconTable& Table()
{
    if (!s_pTable) {
        s_pTable = new IconTable;
        qAddPostRoutine(ReleaseTable);
    }
    return *s_pTable;
}

QPixmap DecodeFile(const QString& strPath)
{
    ++s_nDecodeCount;
    // Read the file itself: QPixmap's own cache keys on whole seconds and would hand back
    // a stale picture for a file replaced within the same second.
    QImageReader reader(strPath);
    const QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image);
}

} // namespace

AlarmHostIconManager::AlarmHostIconManager(QObject* parent)
    : QObject(parent)
{
}

QString AlarmHostIconManager::IconPath(int index)
{
    if (static_cast<unsigned>(index) >= ICON_SLOT_COUNT || !s_arrFiles[index])
        return QString();
    return QStringLiteral("./Skin/%1/AlarmHostUI/")
               .arg(UICommonMdl::CommonFun::GetCurrnetSkin(), 0, QLatin1Char(' '))
           + QLatin1String(s_arrFiles[index]);
}

void AlarmHostIconManager::LoadIcons()
{
    const QString strSkin = UICommonMdl::CommonFun::GetCurrnetSkin();
    const QString strDir = QStringLiteral("./Skin/%1/AlarmHostUI/").arg(strSkin, 0, QLatin1Char(' '));
    // The paths are relative, so the same path in another working directory is another file.
    const QString strKeyPrefix = QDir::currentPath() + QLatin1Char('/');

    IconTable& table = Table();
#if defined(Q_OS_LINUX)
    const QByteArray baDir = QFile::encodeName(strDir);
    struct stat stDir;
    const bool bDir = ::stat(baDir.constData(), &stDir) == 0 && S_ISDIR(stDir.st_mode);
    if (bDir && table.watch.Unchanged(baDir, stDir))
        return;
    // Armed before the files are looked at, so that a change made while they are read is seen
    // by the next call.
    table.watch.bCurrent = bDir && table.watch.Arm(baDir, stDir);
#endif
    // Only the files of this call are kept, so the cache never outgrows one skin.
    QHash<QString, DecodedFile> hashCurrent;
    hashCurrent.reserve(ICON_SLOT_COUNT);
    for (int i = 0; i < ICON_SLOT_COUNT; ++i) {
        if (!s_arrFiles[i])
            continue;
        const QString strPath = strDir + QLatin1String(s_arrFiles[i]);
        const QString strKey = strKeyPrefix + strPath;

        auto itCurrent = hashCurrent.constFind(strKey);
        if (itCurrent != hashCurrent.constEnd()) {
            table.arrPixmaps[i] = itCurrent->pixmap;
            continue;
        }

        DecodedFile file;
        file.stamp = StampOf(strPath);
#if defined(Q_OS_LINUX)
        // A linked file may change elsewhere, out of the folder's sight: look at every file then.
        struct stat stLink;
        if (::lstat(QFile::encodeName(strPath).constData(), &stLink) == 0 && S_ISLNK(stLink.st_mode))
            table.watch.bCurrent = false;
#endif
        auto itOld = table.hashDecoded.constFind(strKey);
        if (itOld != table.hashDecoded.constEnd() && itOld->stamp == file.stamp)
            file.pixmap = itOld->pixmap;
        else if (file.stamp.bExists)
            file.pixmap = DecodeFile(strPath);
        table.arrPixmaps[i] = file.pixmap;
        hashCurrent.insert(strKey, file);
    }
    table.hashDecoded.swap(hashCurrent);
}

QPixmap AlarmHostIconManager::GetPixmap(int index)
{
    if (static_cast<unsigned>(index) >= ICON_SLOT_COUNT)
        return QPixmap();
    return Table().arrPixmaps[index];
}

int AlarmHostIconManager::GetSubSystemIcon(int state)
{
    switch (state) {
    case STATE_NORMAL:
        return ICON_TREE_SUBSYSTEM;
    case STATE_ARM:
    case STATE_SUBSYSTEM_ARM:
        return ICON_TREE_SUBSYSTEM_ARMED;
    case STATE_DISARM:
    case STATE_SUBSYSTEM_DISARM:
        return ICON_TREE_SUBSYSTEM_DISARMED;
    case STATE_BYPASS:
        return ICON_TREE_SUBSYSTEM_BYPASS;
    case STATE_SUBSYSTEM_PART_ARM:
        return ICON_TREE_SUBSYSTEM_PART_ARMED;
    default:
        return ICON_TREE_SUBSYSTEM;
    }
}

int AlarmHostIconManager::GetSubSystemNodeIcon(int state)
{
    // STATE_NONE (-1) has every bit set and is no alarm.
    if (state > 0 && (state & STATE_ALARM))
        return ICON_TREE_SUBSYSTEM_ALARM;
    return GetSubSystemIcon(state);
}

int AlarmHostIconManager::DecodeCount()
{
    return s_nDecodeCount;
}

} // namespace AlarmHostUI
