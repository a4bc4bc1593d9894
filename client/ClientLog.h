#pragma once
#include <QLoggingCategory>

// The client's logging category, "alarmhost.client": warnings show by default, debug messages
// with QT_LOGGING_RULES="alarmhost.client.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcClient)
