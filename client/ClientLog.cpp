/*
 * Defines the category with QtInfoMsg, so info messages show by default.
 */
#include "ClientLog.h"

Q_LOGGING_CATEGORY(lcClient, "alarmhost.client", QtInfoMsg)
