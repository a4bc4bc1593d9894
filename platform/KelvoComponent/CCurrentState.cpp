/*
 * Holds one state number for the whole process and announces each SetType call, even when the
 * number repeats.
 */
#include "KelvoComponent/CCurrentState.h"

namespace KelvoComponent {

CCurrentState* CCurrentState::Instance()
{
    static CCurrentState* s_pInstance = new CCurrentState;
    return s_pInstance;
}

void CCurrentState::SetType(int nType)
{
    m_nType = nType;
    emit signalTypeChanged(nType);
}

} // namespace KelvoComponent
