/*
 * Reads, checks and writes Table_Contact rows through the window's DataControl, and keeps each
 * row's `Image` column in step with the photo file named after its mobile number. load() fills the
 * texts and the raw Image value. photoOf() passes that value to ContactPhoto::stored, with
 * namedByOthers() deciding which files the contact may read. add() and change() first position the
 * record set on a new row or on the loaded one; writeWithPhoto() then stages the file, writes the
 * row inside a write transaction, and commits the file before the transaction.
 * settleInterruptedSaves() runs at start over staged files left by a save that was cut off, using
 * a connection of its own.
 */
#include "ContactRecords.h"

#include "ContactPhoto.h"
#include "StagedFile.h"
#include "db/Connection.h"
#include "db/DataControl.h"
#include "db/RecordDeletion.h"
#include "db/Statement.h"
#include "db/WriteTransaction.h"
#include "files/ProgramFolder.h"
#include "settings/AppSettings.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString ImageColumn = u"Image"_s;

// Compares sizes first, so a file of another length is never opened. A missing file gives size 0,
// and the only caller never passes empty content, so a missing file never matches.
bool fileHolds(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.size() == content.size() && file.open(QIODevice::ReadOnly) && file.readAll() == content;
}

} // namespace

const std::array<QString, ContactFieldCount> &ContactRecords::columnNames()
{
    // The order matches ContactTexts and the Field enum: Mobile is index 2, Email 5 and Site 6.
    static const std::array<QString, ContactFieldCount> names = {
        u"Name"_s,  u"Group"_s, u"Mobile"_s, u"Home"_s,    u"Office"_s,
        u"Email"_s, u"Site"_s,  u"Job"_s,    u"Address"_s,
    };
    return names;
}

QString ContactRecords::missingText()
{
    return u"اين مخاطب در بانک اطلاعات پيدا نشد؛ شايد حذف شده است."_s;
}

bool ContactRecords::requiredFieldMissing(const ContactTexts &typed)
{
    return typed[Name].isEmpty() || typed[Mobile].isEmpty();
}

bool ContactRecords::fail(const QString &error)
{
    m_lastError = error;
    return false;
}

ContactRecords::Outcome ContactRecords::load(qint64 id, StoredContact *stored)
{
    // ReadRecordTexts leaves the record set on row `id`; only when it reports Done is the Image
    // field read from that current row.
    const Outcome found = ReadRecordTexts(m_table, id, columnNames(), stored->texts, &m_lastError);
    if (found == Outcome::Done) {
        const QVariant image = m_table.recordset().field(ImageColumn);
        // A QByteArray value, even an empty one, is the stored photo. Any other type, Null
        // included, becomes nullopt, so ContactPhoto::stored falls back to the photo files.
        stored->image =
            image.typeId() == QMetaType::QByteArray ? std::optional(image.toByteArray()) : std::nullopt;
    }
    return found;
}

ContactRecords::MobileCheck ContactRecords::checkMobile(const QString &typedMobile)
{
    // Trims the number the way it is stored, so " 123 " is compared as "123".
    return CheckTextTaken(m_table, u"Mobile"_s, typedMobile.trimmed(), &m_lastError);
}

bool ContactRecords::writeFields(const ContactTexts &typed, const QByteArray &photo)
{
    RecordSet &rows = m_table.recordset();
    if (!SetTrimmedTexts(rows, columnNames(), typed, &m_lastError))
        return false;
    // Never Null: an empty value tells that the contact has no photo (see ContactPhoto).
    if (!rows.setField(ImageColumn, QVariant(photo))) {
        // Drops the texts already set on the record set, so no half-edited row stays pending.
        rows.cancelUpdate();
        return fail(rows.lastError());
    }
    // When update() fails, `||` records the record set's error through fail(), which returns
    // false.
    return rows.update() || fail(rows.lastError());
}

ContactPhoto::StoredPhoto ContactRecords::photoOf(qint64 id, const StoredContact &stored)
{
    // A Null Mobile column reads as the empty number.
    const QString mobile = stored.texts[Mobile].value_or(QString());
    // The callback grants a file only when no other contact's number names it, and it queries this
    // table's connection each time ContactPhoto::stored asks.
    return ContactPhoto::stored(mobile, stored.image, [this, id, mobile](const QString &fileName) {
        return !namedByOthers(id, mobile, fileName);
    });
}

bool ContactRecords::namedByOthers(std::optional<qint64> id, const QString &mobile, const QString &fileName)
{
    // nullopt means too many numbers could name the file. That, or having no connection, answers
    // true, so the file is treated as another contact's and is neither read nor written.
    std::optional<QStringList> mobiles = ContactPhoto::mobilesNaming(fileName);
    const std::shared_ptr<Connection> connection = m_table.connection();
    if (!mobiles || !connection)
        return true;
    // The contact's own number, also where its name is a hash that gives no number back.
    if (!mobiles->contains(mobile))
        mobiles->append(mobile);
    QStringList placeholders;
    // The first bound value is the ID. A new contact binds Null, and `ID IS NOT NULL` holds for
    // every stored row, so any row with a matching number counts.
    QVariantList values{id ? QVariant(*id) : QVariant()};
    // Each number gets a placeholder of its own, so numbers are bound as values and never spliced
    // into the SQL text.
    for (const QString &number : std::as_const(*mobiles)) {
        placeholders << u"?"_s;
        values << number;
    }
    // "IS NOT": a new contact (no ID yet) is no other contact's row.
    Statement others(connection,
                     u"SELECT 1 FROM \"Table_Contact\" WHERE \"ID\" IS NOT ? AND \"Mobile\" IN ("_s +
                         placeholders.join(u',') + u") LIMIT 1"_s);
    // A failed bind, or a step that ends in a Row or an Error, answers true. Only a query that ran
    // and found no row frees the file for this contact.
    return !others.bindAll(values) || others.step() != Statement::Step::Done;
}

bool ContactRecords::writeWithPhoto(std::optional<qint64> id, const ContactTexts &typed,
                                    const QByteArray &photo)
{
    const std::shared_ptr<Connection> connection = m_table.connection();
    if (!connection)
        return fail(m_table.lastError());

    // The photo waits beside its place until the row is written.
    const QString mobile = typed[Mobile].trimmed();
    const QString photoPath = ContactPhoto::filePathFor(mobile);
    std::unique_ptr<StagedFile> photoFile;
    // The file is staged only when the number names a file, there is a photo, the file does not
    // already hold these bytes, the bytes decode as a picture, and no other contact's number names
    // the file. Otherwise the row alone carries the photo.
    if (!photoPath.isEmpty() && !photo.isEmpty() && !fileHolds(photoPath, photo) &&
        !ContactPhoto::readBytes(photo).isNull() &&
        !namedByOthers(id, mobile, ContactPhoto::fileNameFor(mobile))) {
        photoFile = std::make_unique<StagedFile>(photoPath);
        if (!photoFile->stage(photo)) {
            // Cancels the record set's pending edit, so a photo that could not be staged writes no
            // row either.
            m_table.recordset().cancelUpdate();
            return fail(u"عکس مخاطب ذخيره نشد: "_s + photoFile->errorString());
        }
    }

    // Whatever ends this early undoes the row's writes.
    WriteTransaction transaction(connection);
    if (!transaction.isActive())
        return fail(transaction.errorText());
    if (!writeFields(typed, photo))
        return false;
    // The file is committed while the transaction is still open, so a failure here still rolls
    // back the row.
    if (photoFile && !photoFile->commit())
        return fail(u"عکس مخاطب ذخيره نشد: "_s + photoFile->errorString());
    if (!transaction.commit()) {
        // The row was not written, so the file gets back what it held before.
        if (photoFile)
            photoFile->undo();
        return fail(transaction.errorText());
    }
    if (photoFile)
        photoFile->settle();
    return true;
}

void ContactRecords::settleInterruptedSaves()
{
    // Opened lazily on the first leftover file, then shared by the later calls of the callback.
    std::shared_ptr<Connection> db;
    StagedFile::recoverInterrupted(
        ContactPhoto::folderPath(), &ContactPhoto::isFileNameOfANumber, [&db](const QString &path) {
            if (!db)
                db = Connection::open(DatabaseFilePath(), AppSettings::databasePassword());
            QFile file(path);
            // What cannot be told is kept as it is.
            if (!db || !file.open(QIODevice::ReadOnly))
                return true;
            // The row was written when a contact of this file's number holds these bytes.
            Statement owners(db, u"SELECT \"Mobile\" FROM \"Table_Contact\" WHERE \"Image\" = ?"_s);
            if (!owners.bind(1, file.readAll()))
                return true;
            const QString name = QFileInfo(path).fileName();
            Statement::Step step;
            while ((step = owners.step()) == Statement::Step::Row) {
                if (ContactPhoto::fileNameFor(owners.text(0).trimmed()) == name)
                    return true;
            }
            // When no owner is found, false restores the file's previous content. A query error
            // answers true, so nothing is changed without proof.
            return step == Statement::Step::Error;
        });
}

bool ContactRecords::add(const ContactTexts &typed, const QByteArray &photo)
{
    // The new row has no ID yet, so namedByOthers() checks the photo's file name against every
    // stored contact.
    return StartNewRecord(m_table, &m_lastError) && writeWithPhoto(std::nullopt, typed, photo);
}

ContactRecords::Outcome ContactRecords::change(qint64 id, const ContactTexts &typed, const QByteArray &photo)
{
    // Positions the record set on row `id` and reports Missing or Failed before anything is
    // written; the loaded texts themselves are not needed.
    StoredContact unused;
    const Outcome found = load(id, &unused);
    if (found != Outcome::Done)
        return found;
    return writeWithPhoto(id, typed, photo) ? Outcome::Done : Outcome::Failed;
}

ContactRecords::Outcome ContactRecords::remove(qint64 id)
{
    return DeleteRecord(m_table, id, &m_lastError);
}
