#pragma once
// A generic plug-in Qt loads into the client when QT_QPA_GENERIC_PLUGINS names
// "benchfirsttile" and QT_PLUGIN_PATH reaches its folder: the cold-start benchmark sees the
// client's first painted zone tile without the client knowing of it.
#include <QGenericPlugin>

namespace PageBench {

class FirstTileProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstTileProbe.json")
public:
    QObject* create(const QString& strKey, const QString& strSpec) override;
};

} // namespace PageBench
