#pragma once

#include <QtCore/qglobal.h>

#if defined(TULBUTTON_BUILDING_LIBRARY)
#define TULBUTTON_EXPORT Q_DECL_EXPORT
#else
#define TULBUTTON_EXPORT Q_DECL_IMPORT
#endif

// Members of exported classes that are the library's own workings.
#define TULBUTTON_HIDDEN Q_DECL_HIDDEN
