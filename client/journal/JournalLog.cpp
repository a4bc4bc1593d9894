/*
 * Defines the journal's logging category once, with messages from info level upward enabled by
 * default.
 */
#include "JournalLog.h"

Q_LOGGING_CATEGORY(lcJournal, "alarmhost.journal", QtInfoMsg)
