#pragma once

// The record a page hands back for the host's recovery request. The host's request event
// carries a pointer to it; the page defines it (frame/QRecoverSubWndBase.h).
namespace AlarmHostUI { class QRecoverSubWndBase; }
