#pragma once
#include <QString>
#include <QStringList>

namespace AlarmHostClient {

// The catalogue (.qm) under translations/ of strClientDir for the first of listLanguages
// ("de-AT" falls back to "de") that has one that loads, else the English one; empty when
// neither is there.
QString DefaultCatalogue(const QString& strClientDir, const QStringList& listLanguages);

} // namespace AlarmHostClient
