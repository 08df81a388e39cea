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
// Every text is stored with its leading and trailing blanks removed.
class SiteRecords
{
public:
    enum Field
    {
        Title = 0,
        Address = 1,
        Category = 2,
        Email = 3,
        Feed = 13,
        Notes = 14
    };
    using Outcome = RecordOutcome;
    using AddressCheck = ValueCheck;

    // Onvan, Address, Mozoo, ... Tozihat.
    static const std::array<QString, SiteFieldCount> &columnNames();
    // Title, address or category empty exactly as typed (a box of blanks counts as filled).
    static bool requiredFieldMissing(const SiteTexts &typed);
    // The feed address that follows every change of the site address.
    static QString feedAddressFor(const QString &address);

    explicit SiteRecords(DataControl &table) : m_table(table) {}

    // The account with `id`: Missing when no row has it, Failed when the table cannot be read.
    Outcome load(qint64 id, StoredSiteTexts *stored);
    // Whether another account already has the trimmed `typedAddress`; Failed when unreadable.
    AddressCheck checkAddress(const QString &typedAddress);
    // Appends a new account.
    bool add(const SiteTexts &typed);
    // Rewrites the account with `id`; Missing when it no longer exists.
    Outcome change(qint64 id, const SiteTexts &typed);

    // What went wrong in the last failed call.
    QString lastError() const { return m_lastError; }

private:
    bool writeFields(const SiteTexts &typed);

    DataControl &m_table;
    QString m_lastError;
};
