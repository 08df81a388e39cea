/*
 * Builds the update host's addresses for the flag file and the installer, tests the fetched body,
 * and asks the user. AskToDownloadNewVersion sets the shared UpdateFlag on Yes. OfferNewVersion
 * reuses that question and then runs the Download dialog modally on the stack.
 */
#include "UpdateCheck.h"

#include "Download.h"
#include "core/SharedFlags.h"
#include "settings/AppSettings.h"
#include "ui/MessageBoxes.h"

using namespace Qt::StringLiterals;

QString UpdateFlagFileAddress()
{
    return AppSettings::updateUrl(u"/products/update/Korvel3.txt"_s);
}

QString InstallerAddress()
{
    return AppSettings::updateUrl(u"/products/Korvel_v4.0.exe"_s);
}

bool AnnouncesNewVersion(const QString &body)
{
    // The comparison is exact, so a body such as "1\r\n" or " 1" does not announce a new version.
    return body == u"1"_s;
}

bool AskToDownloadNewVersion(QWidget *owner)
{
    const QString question = u"کاربر گرامي؛ نسخه جديد نرم افزار کورول منتشر شده است"_s + u"\r\n"_s +
                             u"آيا ميخواهيد نسخه جديد را دريافت کنيد؟"_s;
    if (!Msg::ask(owner, question, QMessageBox::Information))
        return false;
    UpdateFlag = true;
    return true;
}

void OfferNewVersion(QWidget *owner)
{
    if (!AskToDownloadNewVersion(owner))
        return;
    Download downloader(owner);
    downloader.exec();
}
