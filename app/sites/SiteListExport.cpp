#include "SiteListExport.h"

#include "SiteColumns.h"
#include "db/ListedRows.h"
#include "sheet/SheetWriter.h"

using namespace Qt::StringLiterals;

namespace SiteListExport {

QStringList captions()
{
    return {u"عنوان"_s, u"آدرس"_s, u"دسته بندي"_s, u"ايميل"_s, u"مدير"_s, u"تلفن"_s, u"توضيحات"_s};
}

QList<int> columns()
{
    return {SiteColumnIndex::Onvan, SiteColumnIndex::Address, SiteColumnIndex::Mozoo,  SiteColumnIndex::Email,
            SiteColumnIndex::Modir, SiteColumnIndex::Mobile,  SiteColumnIndex::Tozihat};
}

Outcome write(const ListedRows &rows, const QString &path, const Progress &progress)
{
    Outcome outcome;
    const qint64 total = rows.count();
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

    // Completing the workbook takes about as long as writing its rows: it counts as many steps.
    const qint64 steps = 2 * total;
    SheetWriter sheet(path);
    if (!sheet.begin() || !sheet.writeBoldRow(captions())) {
        outcome.failure = sheet.errorText();
        return outcome;
    }
    bool rowsWritten = true;
    const bool listRead = rows.read([&](const QStringList &cells) {
        // Rows added since the count would not fit below the limit: stop rather than overflow.
        if (outcome.rows >= MaximumRows || !sheet.writeRow(cells)) {
            rowsWritten = false;
            return false;
        }
        ++outcome.rows;
        outcome.cancelled = progress && !progress(outcome.rows, steps);
        return !outcome.cancelled;
    });
    // The unfinished workbook is dropped with the writer; the target stays as it was.
    if (outcome.cancelled)
        return outcome;
    if (!rowsWritten) {
        outcome.failure = sheet.errorText().isEmpty() ? u"ليست بيش از حد کاربرگ است."_s : sheet.errorText();
        return outcome;
    }
    if (!listRead) {
        outcome.failure = u"ليست سايت ها از پايگاه داده خوانده نشد."_s;
        return outcome;
    }
    if (!sheet.complete()) {
        outcome.failure = sheet.errorText();
        return outcome;
    }
    // A Cancel that came while the workbook was completed still leaves the target as it was.
    outcome.cancelled = progress && !progress(steps, steps);
    if (outcome.cancelled)
        return outcome;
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
