#include "ReportRecords.h"

ReportRecords::ReportRecords(const QStringList &fieldNames) : m_fieldNames(fieldNames)
{
    for (int column = 0; column < fieldNames.size(); ++column)
        m_columnOfField.insert(fieldNames.at(column), column);
}

void ReportRecords::append(QStringList values)
{
    m_rows.append(std::move(values));
}

QString ReportRecords::value(int record, const QString &field) const
{
    if (record < 0 || record >= m_rows.size())
        return {};
    const int column = m_columnOfField.value(field, -1);
    const QStringList &row = m_rows.at(record);
    return column >= 0 && column < row.size() ? row.at(column) : QString();
}
