#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The records a report lays out, in their order: a table of texts whose columns are named
// by the fields of the records. A long list is held compactly: each record's values as one
// text, with where each value ends.
class ReportRecords
{
public:
    ReportRecords() = default;
    explicit ReportRecords(const QStringList &fieldNames);

    // Adds a record; `values` follow the order of the field names (missing ones are empty,
    // extra ones are dropped).
    void append(const QStringList &values);
    void reserve(int count);

    int count() const { return int(m_records.size()); }
    const QStringList &fieldNames() const { return m_fieldNames; }
    // The record's value of `field`; empty for an unknown field or record.
    QString value(int record, const QString &field) const;

private:
    QStringList m_fieldNames;
    QHash<QString, int> m_columnOfField;
    QVector<QString> m_records;     // each record's values, one after another
    QVector<qsizetype> m_valueEnds; // for every record, where each of its values ends
};
