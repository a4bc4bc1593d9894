/*
 * The base constructor takes only the parent, so the result follows here.
 */
#include "results/CSubSystemPromtMessge.h"

CSubSystemPromtMessge::CSubSystemPromtMessge(QObject* parent, int nResult)
    : CPromtMessage(parent)
{
    m_nResult = nResult;
}
