#pragma once
#include <QString>

namespace AlarmHostUI {

// The folder that holds the page's Skin/ (and a host's translations/). By default the
// application's folder, which the page names as "./Skin/..." since the host makes it the
// working directory. A host installed elsewhere names another in its settings file:
//   [AlarmHostUI]
//   DataDir=/usr/share/alarmhost-client
// The page reads the setting when it is made (ReadSetting); paths then name that folder.
class PageDataFolder
{
public:
    // Reads DataDir from the host's "SystemConfig.ini"; a missing or empty value means the
    // application's folder. A relative value is taken from the configuration folder.
    static void ReadSetting();
    // Sets the folder as the setting would; empty: the application's folder.
    static void Set(const QString& strDir);

    // The folder itself, absolute.
    static QString Root();
    // A file or folder under Skin/, e.g. SkinPath("theme1/AlarmHostUI/").
    static QString SkinPath(const QString& strUnderSkin);
    // A style sheet of the skin with its url(./Skin/...) references turned to the folder's.
    static QString RebaseStyleSheet(const QString& strStyleSheet);
};

} // namespace AlarmHostUI
