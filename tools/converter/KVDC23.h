#pragma once

#include "ConversionWindow.h"

// The conversion of a version-2 database to the version-3 layout.
class KVDC23 : public ConversionWindow
{
    Q_OBJECT
public:
    explicit KVDC23(QWidget *parent);
};
