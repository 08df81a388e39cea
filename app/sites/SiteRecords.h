#pragma once

#include "db/RecordTexts.h"

#include <QString>
#include <array>
#include <optional>

class DataControl;

// The fifteen texts of a website account, in the order of the columns of Table_Site
// after ID (the order of the website editor's boxes).
inline constexpr int SiteFieldCount = 15;
using SiteTexts = std::array<QString, SiteFieldCount>;
// A stored account as read: a column without a value has no text.
using StoredSiteTexts = std::array<std::optional<QString>, SiteFieldCount>;

// Reading and writing website accounts through a window's data control over Table_Site.
// Every text is stored with its leading and trailing blanks removed; the password is stored
// sealed under the signed-in user's key and read back opened (SitePasswords).
class SiteRecords
{
public:
    enum Field
    {
        Title = 0,
        Address = 1,
        Category = 2,
        Email = 3,
        Password = 7,
        Feed = 13,
        Notes = 14
    };
    using Outcome = RecordOutcome;
    using AddressCheck = ValueCheck;

    // Onvan, Address, Mozoo, ... Tozihat.
    static const std::array<QString, SiteFieldCount> &columnNames();
    // What the user is told of an account that is no longer stored.
    static QString missingText();
    // Title, address or category empty exactly as typed (a box of blanks counts as filled).
    static bool requiredFieldMissing(const SiteTexts &typed);
    // The feed address that follows every change of the site address.
    static QString feedAddressFor(const QString &address);

    explicit SiteRecords(DataControl &table) : m_table(table) {}

    // The account with `id`: Missing when no row has it, Failed when the table cannot be read.
    // A password that cannot be opened reads as SitePasswords::unreadableMark().
    Outcome load(qint64 id, StoredSiteTexts *stored);
    // Whether the password of the account last loaded could not be opened.
    bool passwordUnreadable() const { return m_passwordUnreadable; }
    // Whether another account already has the trimmed `typedAddress`; Failed when unreadable.
    AddressCheck checkAddress(const QString &typedAddress);
    // Appends a new account.
    bool add(const SiteTexts &typed);
    // Rewrites the account with `id`; Missing when it no longer exists. An empty typed password
    // keeps a stored password that cannot be opened as it is.
    Outcome change(qint64 id, const SiteTexts &typed);

    // What went wrong in the last failed call.
    QString lastError() const { return m_lastError; }

private:
    bool writeFields(const SiteTexts &typed, const std::optional<QString> &keptPassword = std::nullopt);

    DataControl &m_table;
    QString m_lastError;
    bool m_passwordUnreadable = false;
    QString m_storedPassword; // as stored, of the account last loaded
};
