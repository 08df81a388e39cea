#pragma once

#include <QString>

// A text of `length` characters, each drawn independently and uniformly from the positions of
// `pool` (a character that occurs twice is twice as likely), from the system's source of
// randomness fit for secrets. Characters outside the basic plane are drawn whole. An empty
// pool or a length below 1 gives the empty text.
QString RandomString(const QString &pool, int length);
