/*
 * Hands one fixed, translated notice to the shared notification singleton, whatever the target
 * was.
 */
#include "tiles/MenuTarget.h"
#include "LmGUI/LmMessageNotify.h"

namespace AlarmHostUI {

void MenuTarget::TellGone()
{
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(
        tr("What the menu was opened for is no longer shown; nothing was done."));
}

} // namespace AlarmHostUI
