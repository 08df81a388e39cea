/*
 * Builds the version-1-to-2 conversion window by passing that conversion to ConversionWindow.
 */
#include "KVDC12.h"

KVDC12::KVDC12(QWidget *parent) : ConversionWindow(Conversion::version1To2(), parent) {}
