#include "SiteListExport.h"

#include "SiteColumns.h"
#include "SiteListHost.h"
#include "sheet/SheetWriter.h"

using namespace Qt::StringLiterals;

namespace SiteListExport {

QStringList captions()
{
    return {u"عنوان"_s, u"آدرس"_s, u"دسته بندي"_s, u"ايميل"_s, u"مدير"_s, u"تلفن"_s, u"توضيحات"_s};
}

Outcome write(SiteListHost &host, const QString &path, const std::function<void(qint64, qint64)> &progress)
{
    Outcome outcome;
    const qint64 total = host.countWholeList();
    if (total < 0) {
        outcome.failure = u"ليست سايت ها از پايگاه داده خوانده نشد."_s;
        return outcome;
    }
    if (total > MaximumRows) {
        outcome.failure = u"ليست %1 سطر دارد و يک کاربرگ اکسل بيش از %2 سطر نمي گيرد؛ "
                          u"با جستجو ليست را کوتاه تر کنيد."_s.arg(total)
                              .arg(MaximumRows);
        return outcome;
    }

    SheetWriter sheet(path);
    if (!sheet.begin() || !sheet.writeBoldRow(captions())) {
        outcome.failure = sheet.errorText();
        return outcome;
    }
    const QList<int> columns = {SiteColumnIndex::Onvan,  SiteColumnIndex::Address, SiteColumnIndex::Mozoo,
                                SiteColumnIndex::Email,  SiteColumnIndex::Modir,   SiteColumnIndex::Mobile,
                                SiteColumnIndex::Tozihat};
    bool rowsWritten = true;
    const bool listRead = host.readWholeList(columns, [&](const QStringList &cells) {
        // Rows added since the count would not fit below the limit: stop rather than overflow.
        if (outcome.rows >= MaximumRows || !sheet.writeRow(cells)) {
            rowsWritten = false;
            return false;
        }
        ++outcome.rows;
        if (progress)
            progress(outcome.rows, total);
        return true;
    });
    if (!rowsWritten) {
        outcome.failure = sheet.errorText().isEmpty() ? u"ليست بيش از حد کاربرگ است."_s : sheet.errorText();
        return outcome;
    }
    if (!listRead) {
        outcome.failure = u"ليست سايت ها از پايگاه داده خوانده نشد."_s;
        return outcome;
    }
    if (!sheet.finish()) {
        outcome.failure = sheet.errorText();
        return outcome;
    }
    outcome.written = true;
    outcome.cellsCut = sheet.cellsCut();
    return outcome;
}

QString cutCellsNote(qint64 cellsCut)
{
    if (cellsCut <= 0)
        return {};
    return u"متن %1 خانه بيش از 32767 نويسه اي بود که يک خانه اکسل مي گيرد و کوتاه شد."_s.arg(cellsCut);
}

} // namespace SiteListExport
