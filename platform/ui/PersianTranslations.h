#pragma once

// Loads Qt's own Persian texts, so the standard dialogs (files, folders, printing) and
// buttons speak Persian. Quietly keeps English where the translation is not installed.
void InstallPersianTranslations();
