#pragma once

#include <QString>

// Addresses of a person's or a company's profile on the social services, built from the ID
// the user stored. Each service's host is named here and nowhere else.
enum class SocialService
{
    Telegram,
    Instagram,
    Facebook,
    Twitter,
    Linkedin
};

// HTTPS on the service's host, then "/" (LinkedIn: "/in/") and the ID as one encoded path
// segment, so that "/", "?", "#" or "../" in an ID cannot lead anywhere but that profile.
// An empty ID gives the service's home page; "." or ".." give the empty text (they would
// name a folder of the site).
QString ProfileAddress(SocialService service, const QString &id);
