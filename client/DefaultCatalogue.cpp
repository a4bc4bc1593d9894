#include "DefaultCatalogue.h"
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace AlarmHostClient {

QString DefaultCatalogue(const QString& strClientDir)
{
    const QDir dir(QDir(strClientDir).filePath(QStringLiteral("translations")));
    QStringList listLanguages = QLocale::system().uiLanguages();
    listLanguages.append(QStringLiteral("en"));
    for (QString strLanguage : listLanguages) {
        strLanguage.replace(QLatin1Char('-'), QLatin1Char('_'));
        // "de_AT" falls back to "de".
        for (;;) {
            const QString strPath = dir.filePath(QStringLiteral("AlarmHostUI_%1.qm").arg(strLanguage));
            if (QFileInfo(strPath).isFile())
                return strPath;
            const int nCut = strLanguage.lastIndexOf(QLatin1Char('_'));
            if (nCut <= 0)
                break;
            strLanguage.truncate(nCut);
        }
    }
    return QString();
}

} // namespace AlarmHostClient
