/*
 * Makes a first-paint probe for one plug-in key, in any letter case.
 */
#include "FirstTileProbePlugin.h"
#include "FirstTileProbe.h"

namespace PageBench {

QObject* FirstTileProbePlugin::create(const QString& strKey, const QString&)
{
    if (strKey.compare(QLatin1String("benchfirsttile"), Qt::CaseInsensitive) != 0)
        return nullptr;
    // QObject::inherits compares the class name with its namespace.
    return new FirstTileProbe("AlarmHostUI::DfcAreaWidget");
}

} // namespace PageBench
