#pragma once
#include <QLoggingCategory>

// The page's logging category, "alarmhost.page": warnings show by default, debug messages with
// QT_LOGGING_RULES="alarmhost.page.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPage)
