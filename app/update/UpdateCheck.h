#pragma once

#include <QString>

class QWidget;

// The check for a new version shared by the main window's automatic check and the update
// window: the flag file on the maker's update host, its rule and the question.

// The address of the update flag file.
QString UpdateFlagFileAddress();
// True only for the exact body "1".
bool AnnouncesNewVersion(const QString &body);
// Asks whether to download the new version; on Yes sets UpdateFlag and returns true.
bool AskToDownloadNewVersion(QWidget *owner);
// Asks, and on Yes shows the downloader `Download` modally, owned by `owner`, on the
// installer's address.
void OfferNewVersion(QWidget *owner);
// The address of the new version's installer on the maker's update host.
QString InstallerAddress();
