#pragma once

#include "web/WebRules.h"

// What the main window's advert page may do: it shows pages of the maker's web host over
// https only and runs their script; every other navigation (a link, a redirect, a new
// window) goes to the desktop browser instead. It reads no local file.
WebRules AdvertPageRules();
