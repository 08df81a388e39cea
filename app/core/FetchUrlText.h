#pragma once

#include <QString>

// Fetches `url` (http or https) and returns its body as text, whatever the HTTP status.
// Returns the empty text when the address cannot be reached or nothing arrives within
// `timeoutMs`. Waits for the answer; keyboard and mouse input wait with it.
QString FetchUrlText(const QString &url, int timeoutMs = 15000);
