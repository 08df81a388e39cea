#pragma once

#include <QString>

// Whether the files `first` and `second` hold the same bytes. False when they differ, and when
// either cannot be read, with the Persian cause of that in *readError.
bool SameBytes(const QString &first, const QString &second, QString *readError = nullptr);
