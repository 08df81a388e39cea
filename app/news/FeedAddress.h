#pragma once

#include <QString>

// The address a stored feed address is fetched from: one that begins with "http://" or
// "https://" (in any letter case) as it is, any other with "http://" in front.
QString FeedFetchAddress(const QString &stored);
