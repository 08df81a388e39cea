/*
 * Builds the version-2-to-3 conversion window by passing that conversion to ConversionWindow.
 */
#include "KVDC23.h"

KVDC23::KVDC23(QWidget *parent) : ConversionWindow(Conversion::version2To3(), parent) {}
