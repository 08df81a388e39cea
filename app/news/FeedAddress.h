#pragma once

#include <QString>

// The address a stored feed address is fetched from: one that begins with "http://" or
// "https://" (in any letter case) as it is, any other with "http://" in front; Persian and
// Arabic-Indic digits (of an address stored before they were folded on saving) as Latin ones.
QString FeedFetchAddress(const QString &stored);
