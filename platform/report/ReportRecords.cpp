/*
 * Keeps each record as one joined text plus, for every field, the offset where its value ends.
 * append() builds both parts; value() finds the field's column through the name-to-column hash and
 * cuts the value out between neighbouring ends.
 */
#include "ReportRecords.h"

ReportRecords::ReportRecords(const QStringList &fieldNames) : m_fieldNames(fieldNames)
{
    // With a repeated field name, the later column wins.
    for (int column = 0; column < fieldNames.size(); ++column)
        m_columnOfField.insert(fieldNames.at(column), column);
}

void ReportRecords::append(const QStringList &values)
{
    const qsizetype kept = qMin(values.size(), m_fieldNames.size());
    qsizetype length = 0;
    for (qsizetype column = 0; column < kept; ++column)
        length += values.at(column).size();
    QString joined;
    joined.reserve(length);
    // For fields A, B and C with the values "x" and "yz", the ends are 1, 3, 3, so C reads empty.
    for (qsizetype column = 0; column < m_fieldNames.size(); ++column) {
        if (column < kept)
            joined += values.at(column);
        m_valueEnds.append(joined.size());
    }
    m_records.append(std::move(joined));
}

void ReportRecords::reserve(int count)
{
    m_records.reserve(count);
    m_valueEnds.reserve(qsizetype(count) * m_fieldNames.size());
}

QString ReportRecords::value(int record, const QString &field) const
{
    const int column = m_columnOfField.value(field, -1);
    if (record < 0 || record >= m_records.size() || column < 0)
        return {};
    const qsizetype firstEnd = qsizetype(record) * m_fieldNames.size();
    const qsizetype start = column == 0 ? 0 : m_valueEnds.at(firstEnd + column - 1);
    return m_records.at(record).mid(start, m_valueEnds.at(firstEnd + column) - start);
}
