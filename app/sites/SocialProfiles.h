#pragma once

#include <QString>

// The social services whose profile IDs a website account keeps.
enum class SocialService
{
    Telegram,
    Instagram,
    Facebook,
    Twitter,
    Linkedin
};

// The HTTPS address of a profile on the service's own host: the host, the service's path
// ("/", LinkedIn "/in/") and the ID as one encoded path segment, so that "/", "?", "#" or
// "../" in an ID cannot lead anywhere but that profile. An ID that is only "." or ".."
// gives the empty text (it would name a folder of the site, not a profile).
QString SocialProfileAddress(SocialService service, const QString &profileId);
