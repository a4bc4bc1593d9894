/*
 * Puts a filter in front of Qt's message handler that drops two known kinds of platform message by
 * their text and passes the rest on.
 */
#include "QuietMessages.h"
#include <cstdio>
#include <QString>
#include <QtGlobal>

namespace PageBench {

namespace {

QtMessageHandler g_pPreviousHandler = nullptr;

void MessageFilter(QtMsgType type, const QMessageLogContext& context, const QString& strMessage)
{
    if (strMessage.contains(QLatin1String("propagateSizeHints")) || strMessage.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    if (g_pPreviousHandler)
        g_pPreviousHandler(type, context, strMessage);
    else
        std::fprintf(stderr, "%s\n", qPrintable(strMessage));
}

} // namespace

void QuietMessages::Install()
{
    // To be called once: a second call would store the filter as its own predecessor, and it would
    // then call itself without end.
    g_pPreviousHandler = qInstallMessageHandler(MessageFilter);
}

} // namespace PageBench
