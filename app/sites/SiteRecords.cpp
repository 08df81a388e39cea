#include "SiteRecords.h"

#include "db/DataControl.h"

using namespace Qt::StringLiterals;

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

bool SiteRecords::fail(const QString &error)
{
    m_lastError = error;
    return false;
}

SiteRecords::Outcome SiteRecords::load(qint64 id, StoredSiteTexts *stored)
{
    if (!m_table.findById(id)) {
        fail(m_table.lastError());
        return Outcome::Failed;
    }
    RecordSet &rows = m_table.recordset();
    if (rows.isEof())
        return Outcome::Missing;
    for (int k = 0; k < SiteFieldCount; ++k) {
        const QVariant value = rows.field(columnNames()[k]);
        stored->at(k) = value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
    }
    return Outcome::Done;
}

SiteRecords::AddressCheck SiteRecords::checkAddress(const QString &typedAddress)
{
    // "=" compares texts exactly, letter case included, and a missing value matches nothing.
    if (!m_table.select(u"\"Address\" = ?"_s, {typedAddress.trimmed()})) {
        fail(m_table.lastError());
        return AddressCheck::Failed;
    }
    return m_table.recordset().isEof() ? AddressCheck::Free : AddressCheck::Taken;
}

bool SiteRecords::writeFields(const SiteTexts &typed)
{
    RecordSet &rows = m_table.recordset();
    for (int k = 0; k < SiteFieldCount; ++k) {
        if (!rows.setField(columnNames()[k], typed[k].trimmed())) {
            rows.cancelUpdate();
            return fail(rows.lastError());
        }
    }
    return rows.update() || fail(rows.lastError());
}

bool SiteRecords::add(const SiteTexts &typed)
{
    // The record set knows the table's columns once a query has run.
    if (m_table.recordset().fieldNames().isEmpty() && !m_table.select(u"0"_s, {}))
        return fail(m_table.lastError());
    m_table.recordset().addNew();
    return writeFields(typed);
}

SiteRecords::Outcome SiteRecords::change(qint64 id, const SiteTexts &typed)
{
    StoredSiteTexts unused;
    const Outcome found = load(id, &unused);
    if (found != Outcome::Done)
        return found;
    return writeFields(typed) ? Outcome::Done : Outcome::Failed;
}
