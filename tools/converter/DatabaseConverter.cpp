#include "DatabaseConverter.h"

#include "db/Connection.h"
#include "db/DatabaseCheck.h"
#include "db/SqlNames.h"
#include "db/Statement.h"
#include "files/FileFailure.h"
#include "files/PendingFile.h"
#include "files/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The checked old database is the connection's main database; the working copy is attached.
const QString WorkSchema = u"work"_s;

// The columns of the working copy's table that hold text (declared TEXT); none, with the cause
// in *error, when the table's columns cannot be read.
std::optional<QSet<QString>> textColumns(const std::shared_ptr<Connection> &db, const QString &table,
                                         QString *error)
{
    QSet<QString> columns;
    Statement info(db, u"SELECT name, type FROM pragma_table_info(?, ?)"_s);
    if (!info.bindAll({table, WorkSchema})) {
        *error = info.problem().cause();
        return std::nullopt;
    }
    Statement::Step step;
    while ((step = info.step()) == Statement::Step::Row) {
        if (info.text(1).compare(u"TEXT"_s, Qt::CaseInsensitive) == 0)
            columns.insert(info.text(0).toLower());
    }
    if (step == Statement::Step::Error) {
        *error = info.problem().cause();
        return std::nullopt;
    }
    return columns;
}

// "INSERT INTO work.T (a, b) SELECT a, '' FROM main.T": every name is one of the program's own.
// A value without a text form (bytes) arrives in a text column as an empty text, as it did
// through the window's text boxes.
QString copyStatement(const TableCopy &copy, const QSet<QString> &textTargets)
{
    QStringList targets;
    QStringList sources;
    for (const ColumnSource &column : copy.columns) {
        targets << quotedSqlName(column.column);
        if (column.from.isEmpty()) {
            sources << u"''"_s;
            continue;
        }
        const QString from = quotedSqlName(column.from);
        sources << (textTargets.contains(column.column.toLower())
                        ? u"CASE WHEN typeof("_s + from + u") = 'blob' THEN '' ELSE "_s + from + u" END"_s
                        : from);
    }
    return u"INSERT INTO "_s + WorkSchema + u'.' + quotedSqlName(copy.table) + u" ("_s +
           targets.join(u", "_s) + u") SELECT "_s + sources.join(u", "_s) + u" FROM main."_s +
           quotedSqlName(copy.table);
}

// Files of the working folder are scratch copies: a plain copy, replacing an earlier one.
bool copyIntoWorkingFolder(const QString &source, const QString &target, QString *error)
{
    QFile::remove(target);
    QFile input(source);
    // Opened first, so that a source that cannot be read is told by the system's cause.
    if (input.open(QIODevice::ReadOnly)) {
        input.close();
        if (input.copy(target))
            return true;
    }
    *error = FileFailure::cause(input);
    return false;
}

} // namespace

DatabaseConverter::DatabaseConverter(const Conversion &conversion) : m_conversion(conversion)
{
    if (!m_folder.isValid())
        m_folderError = FileFailure::lastSystemError();
}

DatabaseConverter::~DatabaseConverter()
{
    m_working.reset();
}

bool DatabaseConverter::analyse(const QString &oldFile, QString *error)
{
    m_working.reset();
    if (!m_folder.isValid()) {
        *error = u"پوشه موقت تبديل ساخته نشد: %1"_s.arg(
            FileFailure::cause(std::error_code(m_folderError, std::system_category())));
        return false;
    }
    const QString templatePath = InstalledFile(m_conversion.templateFile);
    if (!QFileInfo(templatePath).isFile()) {
        *error = u"فايل الگوي «%1» در پوشه نصب برنامه پيدا نشد.\nبرنامه را دوباره نصب کنيد."_s.arg(
            m_conversion.templateFile);
        return false;
    }

    // The chosen file is only ever read: the engine works on a private copy of it.
    const QString oldCopy = m_folder.filePath(u"old.db"_s);
    QString cause;
    if (!copyIntoWorkingFolder(oldFile, oldCopy, &cause)) {
        *error = u"فايل انتخاب شده خوانده نشد: %1"_s.arg(cause);
        return false;
    }
    const QString oldPassword = AppSettings::value(*m_conversion.oldPassword);
    // The old file is read by column name, so its columns may stand in any order.
    DatabaseProblem problem;
    auto db =
        DatabaseCheck::openPrivateCopy(oldCopy, oldPassword, TableLayout::ofVersion(m_conversion.fromLayout),
                                       {.columnsInOrder = false}, &problem);
    if (!db) {
        *error = u"اين فايل بانک اطلاعات نسخه %1 کورول نيست و تبديل نشد.\n%2"_s.arg(m_conversion.fromLayout)
                     .arg(problem.chosenFileText());
        return false;
    }

    const QString workingFile = m_folder.filePath(m_conversion.templateFile);
    if (!copyIntoWorkingFolder(templatePath, workingFile, &cause)) {
        *error = u"نسخه کاري الگوي «%1» ساخته نشد: %2"_s.arg(m_conversion.templateFile, cause);
        return false;
    }
    Statement attach(db, u"ATTACH DATABASE ? AS "_s + WorkSchema + u" KEY ?"_s);
    if (!attach.bindAll({workingFile, AppSettings::databasePassword()}) || !attach.run()) {
        *error = u"فايل الگوي «%1» باز نشد: %2"_s.arg(m_conversion.templateFile, attach.problem().cause());
        return false;
    }
    problem = DatabaseCheck::layout(db, TableLayout::ofVersion(m_conversion.toLayout),
                                    {.schema = WorkSchema, .onlyPlainTables = true});
    if (problem) {
        problem.log();
        *error = u"فايل الگوي «%1» قابل استفاده نيست.\n%2"_s.arg(m_conversion.templateFile,
                                                                 problem.chosenFileText());
        return false;
    }
    m_working = std::move(db);
    m_workingFile = workingFile;
    return true;
}

bool DatabaseConverter::beginCopy(QString *error)
{
    if (!m_working) {
        *error = u"تحليل اطلاعات انجام نشده است."_s;
        return false;
    }
    return m_working->exec(u"BEGIN"_s, error);
}

bool DatabaseConverter::copyTable(int index, QString *error)
{
    const TableCopy &copy = m_conversion.tables.at(index);
    const std::optional<QSet<QString>> textTargets = textColumns(m_working, copy.table, error);
    if (!textTargets || !m_working->exec(copyStatement(copy, *textTargets), error)) {
        *error = u"جدول «%1» تبديل نشد: %2"_s.arg(copy.table, *error);
        m_working->rollBack();
        return false;
    }
    return true;
}

bool DatabaseConverter::finishCopy(QString *error)
{
    if (m_working->exec(u"COMMIT"_s, error) && m_working->exec(u"DETACH DATABASE "_s + WorkSchema, error))
        return true;
    m_working->rollBack();
    return false;
}

bool DatabaseConverter::copyAll(QString *error)
{
    if (!beginCopy(error))
        return false;
    for (int i = 0; i < m_conversion.tables.size(); ++i) {
        if (!copyTable(i, error))
            return false;
    }
    return finishCopy(error);
}

bool DatabaseConverter::save(const QString &target, QString *error)
{
    if (m_workingFile.isEmpty()) {
        *error = u"تبديلي براي ذخيره انجام نشده است."_s;
        return false;
    }
    // The working copy is complete once its connection is closed; a save tried again reopens nothing.
    m_working.reset();
    PendingFile result(target);
    QString cause;
    if (!result.copyFrom(m_workingFile, &cause) || !result.commit(&cause)) {
        *error =
            u"بانک اطلاعات جديد در «%1» ذخيره نشد: %2"_s.arg(QFileInfo(target).absoluteFilePath(), cause);
        return false;
    }
    return true;
}
