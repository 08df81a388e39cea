#pragma once

// Maps the font names that Korvel's windows ask for ("IRANSansWeb(FaNum)", "b nazanin bold",
// "Tahoma", "MS Sans Serif") to free fonts, so Persian always renders; a user who has the
// original fonts gets them.
void InstallFontSubstitutions();
