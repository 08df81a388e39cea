/*
 * Describes a database failure as a kind, the file, a detail for the log and, for layout failures,
 * the table or column concerned. Engine result codes and the layout checks both produce these
 * values; {} means no problem. cause() gives one Persian sentence per kind. openText(),
 * readText(), writeText() and chosenFileText() frame that sentence with the file name for the
 * user, while log() writes the kind's name and the detail to the log.
 */
#include "DatabaseProblem.h"

#include "SqlCipher.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// A named category, so these warnings can be switched on or off by Qt's logging rules.
Q_LOGGING_CATEGORY(databaseLog, "korvel.database")

// Names of the kinds, in the order of the enumeration, for the log.
constexpr const char *KindNames[] = {
    "none",         "file missing", "locked",         "read-only",           "disk full",    "not a database",
    "older format", "damaged",      "missing table",  "missing column",      "column order", "not a table",
    "I/O error",    "no cipher",    "engine too old", "not a database file", "unencrypted",  "foreign object",
    "newer layout", "other"};
// Checks only the count: adding a kind without a name fails to build, but a swapped pair of names
// would go unnoticed.
static_assert(std::size(KindNames) == std::size_t(DatabaseProblem::Kind::Other) + 1);

} // namespace

DatabaseProblem::DatabaseProblem(Kind kind, QString filePath, QString detail)
    : m_kind(kind), m_filePath(std::move(filePath)), m_detail(std::move(detail))
{
}

DatabaseProblem DatabaseProblem::fromResultCode(int resultCode, const QString &filePath,
                                                const QString &detail)
{
    // Extended codes keep the primary code in the low 8 bits. For example, SQLITE_BUSY_SNAPSHOT is
    // 517 = 5 + 2·256, which masks to 5 (SQLITE_BUSY) and gives Locked.
    switch (resultCode & 0xff) {
    // Success codes yield no problem.
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return {};
    // A lock held by another connection and a conflict within the same connection are told alike.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Kind::Locked, filePath, detail};
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return {Kind::ReadOnly, filePath, detail};
    case SQLITE_FULL:
        return {Kind::DiskFull, filePath, detail};
    case SQLITE_NOTADB:
        return {Kind::NotADatabase, filePath, detail};
    case SQLITE_CORRUPT:
        return {Kind::Damaged, filePath, detail};
    case SQLITE_IOERR:
    // A file that cannot be opened is reported as IoError here, never as FileMissing.
    case SQLITE_CANTOPEN:
        return {Kind::IoError, filePath, detail};
    // Any other code becomes Other, which DataControl::failRead() examines further.
    default:
        return {Kind::Other, filePath, detail};
    }
}

// The table and column are stored so that cause() and chosenFileText() can name them in the text.
DatabaseProblem DatabaseProblem::ofLayout(Kind kind, const QString &filePath, const QString &table,
                                          const QString &column, const QString &detail)
{
    DatabaseProblem problem(kind, filePath, detail);
    problem.m_table = table;
    problem.m_column = column;
    return problem;
}

DatabaseProblem DatabaseProblem::missingTable(const QString &filePath, const QString &table)
{
    return ofLayout(Kind::MissingTable, filePath, table, {}, u"no table "_s + table);
}

DatabaseProblem DatabaseProblem::missingColumn(const QString &filePath, const QString &table,
                                               const QString &column)
{
    // For table "Person" and column "Name", the detail reads "no column Person.Name".
    return ofLayout(Kind::MissingColumn, filePath, table, column, u"no column "_s + table + u'.' + column);
}

DatabaseProblem DatabaseProblem::columnOrder(const QString &filePath, const QString &table)
{
    return ofLayout(Kind::ColumnOrder, filePath, table, {}, u"columns out of order in "_s + table);
}

DatabaseProblem DatabaseProblem::notATable(const QString &filePath, const QString &table,
                                           const QString &actualType)
{
    return ofLayout(Kind::NotATable, filePath, table, {}, table + u" is a "_s + actualType);
}

DatabaseProblem DatabaseProblem::foreignObject(const QString &filePath, const QString &name,
                                               const QString &type)
{
    // The object's name goes in m_table, so the texts name a trigger or view through the same %1
    // used for tables.
    return ofLayout(Kind::ForeignObject, filePath, name, {}, type + u' ' + name);
}

QString DatabaseProblem::fileName() const
{
    // Only the file's name, not its folder, appears in the user's texts.
    return QFileInfo(m_filePath).fileName();
}

QString DatabaseProblem::cause() const
{
    // There is no default case, so a kind without a case of its own reaches the general text after
    // the switch.
    switch (m_kind) {
    case Kind::None:
        return {};
    case Kind::FileMissing:
        return u"فايل آن وجود ندارد."_s;
    case Kind::Locked:
        return u"برنامه ديگري آن را در اختيار دارد و فعلاً قفل است."_s;
    case Kind::ReadOnly:
        return u"فقط خواندني است و نمي توان در آن نوشت."_s;
    case Kind::DiskFull:
        return u"جاي خالي ديسک تمام شده است."_s;
    case Kind::NotADatabase:
        return u"رمز بانک اطلاعات اشتباه است يا اين فايل بانک اطلاعات کورول نيست."_s;
    case Kind::OlderFormat:
        return u"با قالب قديمي تر رمزنگاري ساخته شده است و بايد به قالب جديد تبديل شود."_s;
    case Kind::Damaged:
        return u"فايل آن آسيب ديده است."_s;
    case Kind::MissingTable:
        return u"جدول «%1» در آن نيست."_s.arg(m_table);
    case Kind::MissingColumn:
        // The column fills %1 and the table fills %2.
        return u"ستون «%1» در جدول «%2» نيست."_s.arg(m_column, m_table);
    case Kind::ColumnOrder:
        return u"ستون هاي جدول «%1» به ترتيب مورد انتظار نيستند."_s.arg(m_table);
    case Kind::NotATable:
        return u"«%1» در آن جدول نيست."_s.arg(m_table);
    case Kind::IoError:
        return u"خواندن يا نوشتن فايل آن روي ديسک ممکن نشد."_s;
    case Kind::NoCipher:
        return u"موتور رمزنگاري بانک اطلاعات در دسترس نيست."_s;
    case Kind::EngineTooOld:
        return u"نسخه موتور بانک اطلاعات قديمي است."_s;
    case Kind::NotADatabaseFile:
        return u"اين فايل بانک اطلاعات نيست."_s;
    case Kind::Unencrypted:
        return u"اين فايل بانک اطلاعات رمزدار کورول نيست."_s;
    case Kind::ForeignObject:
        return u"«%1» را دارد که برنامه آن را نساخته است."_s.arg(m_table);
    case Kind::NewerLayout:
        return u"نسخه جديدتري از کورول آن را ساخته است و اين نسخه نمي تواند آن را به کار ببرد."_s;
    case Kind::Other:
        break;
    }
    // Reached by Other and by any kind the switch does not return for.
    return u"خطاي پيش بيني نشده اي در بانک اطلاعات رخ داد."_s;
}

QString DatabaseProblem::openText() const
{
    // DataControl uses this text for a failed open and readText() for a failed query.
    return u"بانک اطلاعات «%1» باز نشد: %2"_s.arg(fileName(), cause());
}

QString DatabaseProblem::readText() const
{
    return u"بانک اطلاعات «%1» خوانده نشد: %2"_s.arg(fileName(), cause());
}

QString DatabaseProblem::writeText() const
{
    return u"تغيير در بانک اطلاعات «%1» ثبت نشد: %2"_s.arg(fileName(), cause());
}

QString DatabaseProblem::chosenFileText() const
{
    // For a file the user chose: some kinds are reworded to speak of this database,
    // NotADatabaseFile and Unencrypted reuse cause() unchanged, and every other kind wraps cause()
    // in a general sentence.
    switch (m_kind) {
    case Kind::NotADatabase:
        return u"رمز اين بانک اطلاعات با رمز برنامه يکي نيست، يا اين فايل بانک اطلاعات کورول نيست."_s;
    case Kind::Damaged:
        return u"بانک اطلاعات آسيب ديده است."_s;
    case Kind::ForeignObject:
        return u"بانک اطلاعات «%1» را دارد که برنامه آن را نساخته است."_s.arg(m_table);
    case Kind::MissingTable:
        return u"جدول «%1» در اين بانک اطلاعات نيست."_s.arg(m_table);
    case Kind::MissingColumn:
        return u"ستون «%1» در جدول «%2» اين بانک اطلاعات نيست."_s.arg(m_column, m_table);
    case Kind::ColumnOrder:
        return u"ستون هاي جدول «%1» در اين بانک اطلاعات به ترتيب مورد انتظار نيستند."_s.arg(m_table);
    case Kind::NotATable:
        return u"«%1» در اين بانک اطلاعات جدول نيست."_s.arg(m_table);
    case Kind::NewerLayout:
        return u"اين بانک اطلاعات را نسخه جديدتري از کورول ساخته است و اين نسخه نمي تواند آن را به کار ببرد."_s;
    case Kind::NotADatabaseFile:
    case Kind::Unencrypted:
        return cause();
    default:
        return u"اين بانک اطلاعات باز نشد: %1"_s.arg(cause());
    }
}

// Static, since there is no file to name.
QString DatabaseProblem::noDatabaseText()
{
    return u"بانک اطلاعات باز نيست."_s;
}

void DatabaseProblem::log() const
{
    // No problem logs nothing, so callers can log without checking first.
    if (isNone())
        return;
    // noquote() prints the path and detail without quotation marks.
    qCWarning(databaseLog).noquote() << m_filePath << KindNames[int(m_kind)] << m_detail;
}
