#include "frame/PageLog.h"

Q_LOGGING_CATEGORY(lcPage, "alarmhost.page", QtInfoMsg)
