#include "icons/AlarmHostIconManager.h"
#include "frame/PageDataFolder.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include "UICommonMdl/CommonFun.h"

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
    qint64 nModified = 0;

    bool operator==(const FileStamp& other) const
    {
        return bExists == other.bExists && nSize == other.nSize && nModified == other.nModified;
    }
};

FileStamp StampOf(const QString& strPath)
{
    FileStamp stamp;
    const QFileInfo info(strPath);
    if (!info.isFile())
        return stamp;
    stamp.bExists = true;
    stamp.nSize = info.size();
    stamp.nModified = info.lastModified().toMSecsSinceEpoch();
    return stamp;
}

// What a file gave when it was last decoded. It is decoded again when its stamp differs or
// the watcher reported a change of it.
struct DecodedFile
{
    FileStamp stamp;
    QPixmap pixmap;
};

// Every tile's constructor fills the table again, so a fill with nothing changed must not look
// at each file. The folders the table was filled from (the icon folder, its skin folder and
// Skin/) and the files it read are watched: while the fill asks for the same folder at the same
// screen density and no change was reported, the table is current. Reports arrive through the
// event loop, so a file replaced reaches the first fill after the loop has run.
struct IconTable
{
    QPixmap arrPixmaps[AlarmHostIconManager::ICON_SLOT_COUNT];
    QHash<QString, DecodedFile> hashDecoded;   // by absolute path
    QFileSystemWatcher watcher;
    QString strFilledDir;    // absolute icon folder of the last fill
    bool bFilled2x = false;  // the last fill took the @2x pictures
    bool bCurrent = false;   // the table is what a full fill of that folder would give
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
        IconTable* pTable = s_pTable;
        QObject::connect(&pTable->watcher, &QFileSystemWatcher::directoryChanged, &pTable->watcher,
                         [pTable](const QString&) { pTable->bCurrent = false; });
        // A file written again within the clock's resolution keeps its stamp: drop what it gave.
        QObject::connect(&pTable->watcher, &QFileSystemWatcher::fileChanged, &pTable->watcher,
                         [pTable](const QString& strPath) {
                             pTable->bCurrent = false;
                             pTable->hashDecoded.remove(strPath);
                         });
        qAddPostRoutine(ReleaseTable);
    }
    return *s_pTable;
}

// Watches exactly strDir's chain of folders and listFiles from now on; false when one of them
// cannot be watched.
bool Watch(QFileSystemWatcher& watcher, const QStringList& listDirs, const QStringList& listFiles)
{
    QStringList listStale;
    for (const QString& strPath : watcher.directories() + watcher.files())
        if (!listDirs.contains(strPath) && !listFiles.contains(strPath))
            listStale.append(strPath);
    if (!listStale.isEmpty())
        watcher.removePaths(listStale);
    QStringList listNew;
    const QStringList listWatched = watcher.directories() + watcher.files();
    for (const QString& strPath : listDirs + listFiles)
        if (!listWatched.contains(strPath))
            listNew.append(strPath);
    return listNew.isEmpty() || watcher.addPaths(listNew).isEmpty();
}

QPixmap DecodeFile(const QString& strPath, qreal dRatio)
{
    ++s_nDecodeCount;
    // Read the file itself: QPixmap's own cache keys on whole seconds and would hand back
    // a stale picture for a file replaced within the same second.
    QImageReader reader(strPath);
    const QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(dRatio);
    return pixmap;
}

QString TwiceSizePath(const QString& strPath)
{
    QString strResult = strPath;
    return strResult.insert(strResult.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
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
    return PageDataFolder::SkinPath(QStringLiteral("%1/AlarmHostUI/")
                                        .arg(UICommonMdl::CommonFun::GetCurrnetSkin(), 0, QLatin1Char(' ')))
           + QLatin1String(s_arrFiles[index]);
}

void AlarmHostIconManager::LoadIcons()
{
    const QString strSkin = UICommonMdl::CommonFun::GetCurrnetSkin();
    const QString strDir = PageDataFolder::SkinPath(QStringLiteral("%1/AlarmHostUI/").arg(strSkin, 0, QLatin1Char(' ')));
    // The paths are relative, so the same path in another working directory is another file.
    const QString strAbsDir = QDir::cleanPath(QDir::current().absoluteFilePath(strDir));
    // On a screen of twice the density or more, the skin's @2x pictures where it has them.
    const bool b2x = qGuiApp && qGuiApp->devicePixelRatio() > 1.0;

    IconTable& table = Table();
    if (table.bCurrent && table.bFilled2x == b2x && table.strFilledDir == strAbsDir)
        return;

    // The folders are watched before the files are looked at, so that a change made while
    // they are read reaches a later fill.
    QStringList listDirs;
    if (QFileInfo(strAbsDir).isDir()) {
        const QString strSkinDir = QFileInfo(strAbsDir).absolutePath();
        listDirs << strAbsDir << strSkinDir << QFileInfo(strSkinDir).absolutePath();
    }
    bool bWatched = Watch(table.watcher, listDirs, table.watcher.files()) && !listDirs.isEmpty();
    table.bCurrent = true;

    // Only the files of this call are kept, so the cache never outgrows one skin.
    QHash<QString, DecodedFile> hashCurrent;
    hashCurrent.reserve(ICON_SLOT_COUNT);
    QStringList listFiles;
    for (int i = 0; i < ICON_SLOT_COUNT; ++i) {
        if (!s_arrFiles[i])
            continue;
        QString strPath = strAbsDir + QLatin1Char('/') + QLatin1String(s_arrFiles[i]);
        qreal dRatio = 1.0;
        if (b2x && QFileInfo(TwiceSizePath(strPath)).isFile()) {
            strPath = TwiceSizePath(strPath);
            dRatio = 2.0;
        }

        auto itCurrent = hashCurrent.constFind(strPath);
        if (itCurrent != hashCurrent.constEnd()) {
            table.arrPixmaps[i] = itCurrent->pixmap;
            continue;
        }

        DecodedFile file;
        file.stamp = StampOf(strPath);
        auto itOld = table.hashDecoded.constFind(strPath);
        if (itOld != table.hashDecoded.constEnd() && itOld->stamp == file.stamp)
            file.pixmap = itOld->pixmap;
        else if (file.stamp.bExists)
            file.pixmap = DecodeFile(strPath, dRatio);
        if (file.stamp.bExists)
            listFiles.append(strPath);
        table.arrPixmaps[i] = file.pixmap;
        hashCurrent.insert(strPath, file);
    }
    table.hashDecoded.swap(hashCurrent);
    bWatched = Watch(table.watcher, listDirs, listFiles) && bWatched;
    // A folder or file that cannot be watched: every fill looks at every file.
    table.bCurrent = table.bCurrent && bWatched;
    table.strFilledDir = strAbsDir;
    table.bFilled2x = b2x;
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
