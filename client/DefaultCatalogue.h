#pragma once
#include <QString>

namespace AlarmHostClient {

// The catalogue (.qm) under translations/ of strClientDir for the user's language, the English
// one when there is none for it; empty when neither is there.
QString DefaultCatalogue(const QString& strClientDir);

} // namespace AlarmHostClient
