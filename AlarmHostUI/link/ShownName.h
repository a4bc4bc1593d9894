#pragma once
// Device names as the page shows them, in labels, tool tips, tree nodes, menus, notifications and
// dialogs. A name comes from the device: its bidirectional embedding, override and isolate
// controls (U+202A..U+202E, U+2066..U+2069) are taken out, so that no name can reorder itself, or
// the text around it, to read as another.
#include <string>
#include <QString>
#include <QStringList>

namespace AlarmHostUI {
namespace ShownName {

QString Plain(const QString& strName);
QString FromUtf8(const std::string& strName);        // zones, hosts
QString FromLocal8Bit(const std::string& strName);   // subsystems
// A rich-text tool tip that shows the plain name exactly once, spaces kept; empty for no name.
QString ToolTip(const QString& strName);
// strPattern with %1..%9 replaced by listArgs in one pass, so that a name holding "%2" stays as
// it is.
QString Fill(const QString& strPattern, const QStringList& listArgs);

} // namespace ShownName
} // namespace AlarmHostUI
