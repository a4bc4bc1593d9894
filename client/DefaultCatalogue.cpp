#include "DefaultCatalogue.h"
#include <QDir>
#include <QLocale>
#include <QTranslator>

namespace AlarmHostClient {

QString DefaultCatalogue(const QString& strClientDir, const QStringList& listLanguages)
{
    const QString strDir = QDir(strClientDir).filePath(QStringLiteral("translations"));
    const QString strName = QStringLiteral("AlarmHostUI");
    const QString strPrefix = QStringLiteral("_");
    // Qt's own lookup for each of the user's languages in turn ("de-AT", then "de"), then English.
    QTranslator translator;
    for (const QString& strLanguage : listLanguages + QStringList{QStringLiteral("en")}) {
        if (translator.load(QLocale(strLanguage), strName, strPrefix, strDir))
            return translator.filePath();
    }
    return QString();
}

} // namespace AlarmHostClient
