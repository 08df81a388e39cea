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

// HTTPS on the service's host, then "/" (LinkedIn: "/in/") and the ID as stored; characters
// that cannot stand in a path are encoded. Empty for an empty ID.
QString ProfileAddress(SocialService service, const QString &id);
