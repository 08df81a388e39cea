#pragma once

#include "ContactPhoto.h"
#include "db/RecordTexts.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

class DataControl;

// The nine texts of a contact, in the order of Table_Contact's columns after ID (the order of
// the contact editor's boxes): Name, Group, Mobile, Home, Office, Email, Site, Job, Address.
inline constexpr int ContactFieldCount = 9;
using ContactTexts = std::array<QString, ContactFieldCount>;

// A stored contact as read: a column without a value has no text.
struct StoredContact
{
    std::array<std::optional<QString>, ContactFieldCount> texts;
    // The photo's bytes of the `Image` column: empty for a contact without a photo, nullopt
    // when the column is Null (older data, whose photo may be in its file; see ContactPhoto).
    std::optional<QByteArray> image;
};

// Reading and writing contacts through a window's data control over Table_Contact. Every
// text is stored with its leading and trailing blanks removed. A save writes the row with its
// photo's bytes (none: an empty `Image`) and the photo file as one step: when either fails,
// neither is changed. The photo file is written only with a picture, and only when no other
// contact has a number that names the same file (such a contact of older data would take it
// for its own); a file that already holds those bytes is left as it is.
class ContactRecords
{
public:
    enum Field
    {
        Name = 0,
        Group = 1,
        Mobile = 2,
        Email = 5,
        Site = 6
    };
    using Outcome = RecordOutcome;
    using MobileCheck = ValueCheck;

    // Name, Group, Mobile, ... Address.
    static const std::array<QString, ContactFieldCount> &columnNames();
    // Name or mobile number empty exactly as typed (a box of blanks counts as filled).
    static bool requiredFieldMissing(const ContactTexts &typed);
    // What the user is told of a contact that is no longer stored.
    static QString missingText();

    explicit ContactRecords(DataControl &table) : m_table(table) {}

    // At the start: a save cut off between its photo file and its row leaves the file's record
    // (StagedFile). A photo file whose row was written stays; any other gets back what it held,
    // so no photo is left that no contact has. For Leftovers.
    static void settleInterruptedSaves();

    // The contact with `id`: Missing when no row has it, Failed when the table cannot be read.
    Outcome load(qint64 id, StoredContact *stored);
    // The photo of the contact `id`, loaded as `stored`: that of its row, or, for older data,
    // that of a file its number names and no other contact's number does.
    ContactPhoto::StoredPhoto photoOf(qint64 id, const StoredContact &stored);
    // Whether a contact already has the trimmed `typedMobile`, letter case included.
    MobileCheck checkMobile(const QString &typedMobile);
    // Appends a new contact with its photo's bytes (empty: no photo).
    bool add(const ContactTexts &typed, const QByteArray &photo);
    // Rewrites the contact with `id` and its photo; Missing when it no longer exists.
    Outcome change(qint64 id, const ContactTexts &typed, const QByteArray &photo);
    // Deletes the contact with `id` (its photo file stays); Missing when it was gone already.
    Outcome remove(qint64 id);

    // What went wrong in the last failed call.
    QString lastError() const { return m_lastError; }

private:
    // Writes the current or new row (`id`, or none for a new one) and the photo file together.
    bool writeWithPhoto(std::optional<qint64> id, const ContactTexts &typed, const QByteArray &photo);
    // Whether a contact other than `id` has a number that names the photo file `fileName`,
    // one of the names of `mobile` (see ContactPhoto::namesReadFor); true as well when that
    // cannot be known.
    bool namedByOthers(std::optional<qint64> id, const QString &mobile, const QString &fileName);
    bool writeFields(const ContactTexts &typed, const QByteArray &photo);
    bool fail(const QString &error);

    DataControl &m_table;
    QString m_lastError;
};
