#pragma once

#include "ConversionWindow.h"

// The conversion of a version-1 database to the version-2 layout.
class KVDC12 : public ConversionWindow
{
    Q_OBJECT
public:
    explicit KVDC12(QWidget *parent);
};
