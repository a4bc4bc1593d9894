/*
 * Picks a translation file by trying each language from its fullest name to its shortest, with
 * English tried last.
 */
#include "DefaultCatalogue.h"
#include <QDir>
#include <QFileInfo>

namespace AlarmHostClient {

QString DefaultCatalogue(const QString& strClientDir, const QStringList& listLanguages)
{
    const QDir dir(QDir(strClientDir).filePath(QStringLiteral("translations")));
    for (QString strLanguage : listLanguages + QStringList{QStringLiteral("en")}) {
        strLanguage.replace(QLatin1Char('-'), QLatin1Char('_'));
        for (;;) {
            const QString strPath = dir.filePath(QStringLiteral("AlarmHostUI_%1.qm").arg(strLanguage));
            if (QFileInfo(strPath).isFile())
                return strPath;
            // "de_AT" is cut at 2 to "de"; that has no underscore left, so the next language
            // follows.
            const int nCut = strLanguage.lastIndexOf(QLatin1Char('_'));
            if (nCut <= 0)
                break;
            strLanguage.truncate(nCut);
        }
    }
    return QString();
}

} // namespace AlarmHostClient
