#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The records a report lays out, in their order: a table of texts whose columns are named
// by the fields of the records.
class ReportRecords
{
public:
    ReportRecords() = default;
    explicit ReportRecords(const QStringList &fieldNames);

    // Adds a record; `values` follow the order of the field names (missing ones are empty).
    void append(QStringList values);
    void reserve(int count) { m_rows.reserve(count); }

    int count() const { return int(m_rows.size()); }
    const QStringList &fieldNames() const { return m_fieldNames; }
    // The record's value of `field`; empty for an unknown field or record.
    QString value(int record, const QString &field) const;

private:
    QStringList m_fieldNames;
    QHash<QString, int> m_columnOfField;
    QVector<QStringList> m_rows;
};
