#include "DatabaseCheck.h"

#include "Connection.h"
#include "Statement.h"

using namespace Qt::StringLiterals;

namespace DatabaseCheck {

namespace {

// The problem of a statement that failed while checking.
DatabaseProblem failedStatement(const std::shared_ptr<Connection> &db, const Statement &statement)
{
    return DatabaseProblem::fromResultCode(statement.resultCode(), db->filePath(), statement.errorText());
}

} // namespace

DatabaseProblem layout(const std::shared_ptr<Connection> &db, const QList<TableLayout> &layout)
{
    Statement kindOf(db, u"SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"_s);
    Statement columnsOf(db, u"SELECT name FROM pragma_table_info(?) ORDER BY cid"_s);
    for (const TableLayout &table : layout) {
        kindOf.reset();
        kindOf.bind(1, table.name);
        const Statement::Step found = kindOf.step();
        if (found == Statement::Step::Error)
            return failedStatement(db, kindOf);
        if (found == Statement::Step::Done)
            return DatabaseProblem::missingTable(db->filePath(), table.name);
        if (kindOf.text(0) != u"table"_s) {
            return DatabaseProblem::notATable(db->filePath(), table.name, kindOf.text(0));
        }

        columnsOf.reset();
        columnsOf.bind(1, table.name);
        QStringList present;
        Statement::Step step;
        while ((step = columnsOf.step()) == Statement::Step::Row)
            present << columnsOf.text(0);
        if (step == Statement::Step::Error)
            return failedStatement(db, columnsOf);

        for (const QString &column : table.columns) {
            if (!present.contains(column, Qt::CaseInsensitive))
                return DatabaseProblem::missingColumn(db->filePath(), table.name, column);
        }
        for (int i = 0; i < table.columns.size(); ++i) {
            if (present.at(i).compare(table.columns.at(i), Qt::CaseInsensitive) != 0)
                return DatabaseProblem::columnOrder(db->filePath(), table.name);
        }
    }
    return {};
}

DatabaseProblem integrity(const std::shared_ptr<Connection> &db)
{
    // Pages whose authentication code does not match: no rows when every page is sound.
    Statement cipherCheck(db, u"PRAGMA cipher_integrity_check"_s);
    switch (cipherCheck.step()) {
    case Statement::Step::Row:
        return {DatabaseProblem::Kind::Damaged, db->filePath(), cipherCheck.text(0)};
    case Statement::Step::Error:
        return failedStatement(db, cipherCheck);
    case Statement::Step::Done:
        break;
    }
    // The structure of the b-trees: one row "ok" when sound.
    Statement quickCheck(db, u"PRAGMA quick_check"_s);
    switch (quickCheck.step()) {
    case Statement::Step::Row:
        if (quickCheck.text(0) == u"ok"_s)
            return {};
        return {DatabaseProblem::Kind::Damaged, db->filePath(), quickCheck.text(0)};
    case Statement::Step::Error:
        return failedStatement(db, quickCheck);
    case Statement::Step::Done:
        break;
    }
    return {DatabaseProblem::Kind::Damaged, db->filePath(), u"quick_check gave no answer"_s};
}

DatabaseProblem file(const QString &filePath, const QString &password, const QList<TableLayout> &expected)
{
    DatabaseProblem problem;
    auto db = Connection::connect(filePath, password, Connection::Mode::ReadOnly, &problem);
    if (!db)
        return problem;
    problem = integrity(db);
    if (problem)
        return problem;
    return layout(db, expected);
}

} // namespace DatabaseCheck
