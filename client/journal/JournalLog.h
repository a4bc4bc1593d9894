#pragma once
#include <QLoggingCategory>

// The journal's logging category, "alarmhost.journal": warnings show by default, debug
// messages with QT_LOGGING_RULES="alarmhost.journal.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcJournal)
