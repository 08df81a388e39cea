#pragma once

#include "LocalHttpServer.h"

// Answers the feed tests need of the local server.

// `path` answers with a redirect to `location` (a full address, e.g. on another server).
inline void serveRedirect(LocalHttpServer &server, const QString &path, const QString &location)
{
    server.serveScript(path, {{LocalHttpServer::responseHead(302, {"Location: " + location.toUtf8(),
                                                                   "Content-Length: 0", "Connection: close"}),
                               0}});
}

// `path` answers only when the test releases it (LocalHttpServer::release), as a slow host does.
inline void serveHeld(LocalHttpServer &server, const QString &path, const QByteArray &body)
{
    server.serveScript(
        path, {{LocalHttpServer::responseHead(200, {"Content-Type: application/rss+xml",
                                                    "Content-Length: " + QByteArray::number(body.size()),
                                                    "Connection: close"}) +
                    body,
                LocalHttpServer::UntilReleased}});
}
