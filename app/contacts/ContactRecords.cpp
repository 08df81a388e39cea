#include "ContactRecords.h"

#include "ContactPhoto.h"
#include "StagedFile.h"
#include "db/Connection.h"
#include "db/DataControl.h"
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

bool fileHolds(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.size() == content.size() && file.open(QIODevice::ReadOnly) && file.readAll() == content;
}

} // namespace

const std::array<QString, ContactFieldCount> &ContactRecords::columnNames()
{
    static const std::array<QString, ContactFieldCount> names = {
        u"Name"_s,  u"Group"_s, u"Mobile"_s, u"Home"_s,    u"Office"_s,
        u"Email"_s, u"Site"_s,  u"Job"_s,    u"Address"_s,
    };
    return names;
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
    const Outcome found = ReadRecordTexts(m_table, id, columnNames(), stored->texts, &m_lastError);
    if (found == Outcome::Done) {
        const QVariant image = m_table.recordset().field(ImageColumn);
        stored->image =
            image.typeId() == QMetaType::QByteArray ? std::optional(image.toByteArray()) : std::nullopt;
    }
    return found;
}

ContactRecords::MobileCheck ContactRecords::checkMobile(const QString &typedMobile)
{
    return CheckTextTaken(m_table, u"Mobile"_s, typedMobile.trimmed(), &m_lastError);
}

bool ContactRecords::writeFields(const ContactTexts &typed, const QByteArray &photo)
{
    RecordSet &rows = m_table.recordset();
    if (!SetTrimmedTexts(rows, columnNames(), typed, &m_lastError))
        return false;
    // Never Null: an empty value tells that the contact has no photo (see ContactPhoto).
    if (!rows.setField(ImageColumn, QVariant(photo))) {
        rows.cancelUpdate();
        return fail(rows.lastError());
    }
    return rows.update() || fail(rows.lastError());
}

bool ContactRecords::writeWithPhoto(const ContactTexts &typed, const QByteArray &photo)
{
    const std::shared_ptr<Connection> connection = m_table.connection();
    if (!connection)
        return fail(m_table.lastError());

    // The photo waits beside its place until the row is written.
    const QString photoPath = ContactPhoto::filePathFor(typed[Mobile].trimmed());
    std::unique_ptr<StagedFile> photoFile;
    if (!photoPath.isEmpty() && !photo.isEmpty() && !fileHolds(photoPath, photo)) {
        photoFile = std::make_unique<StagedFile>(photoPath);
        if (!photoFile->stage(photo)) {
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
    if (photoFile && !photoFile->commit())
        return fail(u"عکس مخاطب ذخيره نشد: "_s + photoFile->errorString());
    if (!transaction.commit()) {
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
            return step == Statement::Step::Error;
        });
}

bool ContactRecords::add(const ContactTexts &typed, const QByteArray &photo)
{
    return StartNewRecord(m_table, &m_lastError) && writeWithPhoto(typed, photo);
}

ContactRecords::Outcome ContactRecords::change(qint64 id, const ContactTexts &typed, const QByteArray &photo)
{
    StoredContact unused;
    const Outcome found = load(id, &unused);
    if (found != Outcome::Done)
        return found;
    return writeWithPhoto(typed, photo) ? Outcome::Done : Outcome::Failed;
}
