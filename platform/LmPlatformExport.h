#pragma once
#include <QtGlobal>

// Marks what the platform library gives its users. The library is built with
// LM_PLATFORM_BUILD; a static build of its sources (the fuzz targets) sets LM_PLATFORM_STATIC.
#if defined(LM_PLATFORM_STATIC)
#define LM_PLATFORM_EXPORT
#elif defined(LM_PLATFORM_BUILD)
#define LM_PLATFORM_EXPORT Q_DECL_EXPORT
#else
#define LM_PLATFORM_EXPORT Q_DECL_IMPORT
#endif
