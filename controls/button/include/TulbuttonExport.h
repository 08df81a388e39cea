#pragma once

#include <QtCore/qglobal.h>

#if defined(TULBUTTON_BUILDING_LIBRARY)
#define TULBUTTON_EXPORT Q_DECL_EXPORT
#else
#define TULBUTTON_EXPORT Q_DECL_IMPORT
#endif
