/*
 * Implements SiteRecords over a caller's DataControl. load reads the fifteen texts by column name
 * and opens the password. add starts a new row and then writes it, and change reloads the account
 * before rewriting it. Every write goes through writeFields, which seals the password (or reuses
 * the stored form) and sets each text trimmed before updating the record set. The stored password
 * and whether it could be opened come from the last load, so change needs its own load to run
 * first.
 */
#include "SiteRecords.h"

#include "credentials/SitePasswords.h"
#include "db/DataControl.h"

using namespace Qt::StringLiterals;

QString SiteRecords::missingText()
{
    return u"اين سايت در بانک اطلاعات پيدا نشد؛ شايد حذف شده است."_s;
}

const std::array<QString, SiteFieldCount> &SiteRecords::columnNames()
{
    static const std::array<QString, SiteFieldCount> names = {
        u"Onvan"_s,    u"Address"_s, u"Mozoo"_s,    u"Email"_s,    u"Modir"_s,
        u"Mobile"_s,   u"User"_s,    u"Pass"_s,     u"Telegram"_s, u"Instagram"_s,
        u"Facebook"_s, u"Twitter"_s, u"Linkedin"_s, u"Rss"_s,      u"Tozihat"_s,
    };
    return names;
}

bool SiteRecords::requiredFieldMissing(const SiteTexts &typed)
{
    return typed[Title].isEmpty() || typed[Address].isEmpty() || typed[Category].isEmpty();
}

QString SiteRecords::feedAddressFor(const QString &address)
{
    return address + u"/rss.xml"_s;
}

SiteRecords::Outcome SiteRecords::load(qint64 id, StoredSiteTexts *stored)
{
    // Cleared first, so a failed or missing load never leaves the previous account's password
    // state behind.
    m_passwordUnreadable = false;
    m_storedPassword.clear();
    const Outcome found = ReadRecordTexts(m_table, id, columnNames(), *stored, &m_lastError);
    if (found == Outcome::Done && (*stored)[Password]) {
        // The sealed form is kept as read, so change can write it back unchanged when it cannot be
        // opened.
        m_storedPassword = *(*stored)[Password];
        const SitePasswords::Shown shown = SitePasswords::reveal(m_storedPassword);
        (*stored)[Password] = shown.text;
        m_passwordUnreadable = shown.unreadable;
    }
    return found;
}

SiteRecords::AddressCheck SiteRecords::checkAddress(const QString &typedAddress)
{
    // Trimmed the same way writeFields stores it, so " a.com " matches a stored "a.com".
    return CheckTextTaken(m_table, u"Address"_s, typedAddress.trimmed(), &m_lastError);
}

bool SiteRecords::writeFields(const SiteTexts &typed, const std::optional<QString> &keptPassword)
{
    SiteTexts stored = typed;
    // A kept password is already in stored form and is written as is, without being sealed a
    // second time.
    if (keptPassword) {
        stored[Password] = *keptPassword;
    } else {
        const std::optional<QString> sealed =
            SitePasswords::storedForm(typed[Password].trimmed(), &m_lastError);
        if (!sealed)
            return false;
        stored[Password] = *sealed;
    }
    RecordSet &rows = m_table.recordset();
    if (!SetTrimmedTexts(rows, columnNames(), stored, &m_lastError))
        return false;
    // The texts are set first, and only update writes them to the table; on refusal the record
    // set's own error is reported.
    if (rows.update())
        return true;
    m_lastError = rows.lastError();
    return false;
}

bool SiteRecords::add(const SiteTexts &typed)
{
    if (!StartNewRecord(m_table, &m_lastError))
        return false;
    if (writeFields(typed))
        return true;
    // When writing fails the new row is cancelled, so it does not stay pending in the record set.
    m_table.recordset().cancelUpdate();
    return false;
}

SiteRecords::Outcome SiteRecords::change(qint64 id, const SiteTexts &typed)
{
    StoredSiteTexts unused;
    // Loading first turns a vanished account into Missing and refreshes m_passwordUnreadable and
    // m_storedPassword for this very ID.
    const Outcome found = load(id, &unused);
    if (found != Outcome::Done)
        return found;
    // Kept only when the stored password could not be opened and the box was left blank; any typed
    // text, the unreadable mark too, is sealed afresh.
    const bool keepStored = m_passwordUnreadable && typed[Password].trimmed().isEmpty();
    return writeFields(typed, keepStored ? std::optional<QString>(m_storedPassword) : std::nullopt)
               ? Outcome::Done
               : Outcome::Failed;
}
