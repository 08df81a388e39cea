#pragma once

#include <QtGlobal>

#include <QChar>
#include <QString>

#include <optional>

namespace Tulbutton {

// The access key a caption gives (lower case), or none: the character after the first single "&";
// after a leading "&&" the next "&" counts.
std::optional<QChar> DeriveAccessKey(const QString &caption);

} // namespace Tulbutton
