#include "DatabaseStartup.h"

#include "db/Connection.h"
#include "db/DataControl.h"
#include "db/DatabaseCheck.h"
#include "db/OlderFormatMigration.h"
#include "settings/AppSettings.h"
#include "ui/MessageBoxes.h"

using namespace Qt::StringLiterals;

namespace DatabaseStartup {

namespace {

enum class Next
{
    TryAgain,
    GiveUp
};

// Asks whether to try again while another program holds the database.
Next askAboutLock(QWidget *parent, const QString &text)
{
    return Msg::ask(parent, text + u"\nپس از بستن آن برنامه، دوباره امتحان شود؟"_s, QMessageBox::Warning)
               ? Next::TryAgain
               : Next::GiveUp;
}

// Offers to bring a database of the older encryption format to the current one.
Next offerMigration(QWidget *parent, const DatabaseProblem &problem, const QString &password)
{
    const QString question =
        u"بانک اطلاعات «%1» با قالب رمزنگاري نسخه هاي قبلي برنامه ساخته شده است و براي استفاده بايد به "
        u"قالب جديد تبديل شود. تا پايان تبديل، نسخه اي از فايل فعلي کنار آن نگه داشته مي شود.\n"
        u"تبديل انجام شود؟"_s.arg(problem.fileName());
    if (!Msg::ask(parent, question, QMessageBox::Question)) {
        Msg::refusal(parent, problem.openText());
        return Next::GiveUp;
    }
    const DatabaseProblem failed = OlderFormatMigration::migrate(problem.filePath(), password);
    if (failed) {
        Msg::failure(parent,
                     u"بانک اطلاعات «%1» به قالب جديد تبديل نشد و دست نخورده ماند."_s.arg(failed.fileName()),
                     failed.cause());
        return Next::GiveUp;
    }
    Msg::success(parent, u"بانک اطلاعات «%1» به قالب جديد تبديل شد."_s.arg(problem.fileName()));
    return Next::TryAgain;
}

// What to do after `problem` kept the database from being used.
Next handle(QWidget *parent, const DatabaseProblem &problem, const QString &text)
{
    switch (problem.kind()) {
    case DatabaseProblem::Kind::Locked:
        return askAboutLock(parent, text);
    case DatabaseProblem::Kind::OlderFormat:
        return offerMigration(parent, problem, AppSettings::databasePassword());
    default:
        Msg::refusal(parent, text);
        return Next::GiveUp;
    }
}

// Opens the connection and checks the file; the problem found, or none.
DatabaseProblem openAndCheck(DataControl &users, QString *text)
{
    if (!users.open()) {
        *text = users.lastError();
        return users.lastProblem();
    }
    const auto connection = users.connection();
    DatabaseProblem problem = DatabaseCheck::layout(connection);
    // Every change would be lost on a file that refuses writes.
    if (!problem && connection->isReadOnly())
        problem = DatabaseProblem(DatabaseProblem::Kind::ReadOnly, connection->filePath(), u"read-only"_s);
    if (problem) {
        problem.log();
        *text = problem.openText();
        return problem;
    }
    if (!users.refresh()) {
        *text = users.lastError();
        return users.lastProblem();
    }
    return {};
}

} // namespace

bool open(QWidget *parent, DataControl &users)
{
    for (;;) {
        QString text;
        const DatabaseProblem problem = openAndCheck(users, &text);
        if (!problem)
            return true;
        if (handle(parent, problem, text) == Next::GiveUp)
            return false;
        // Let go of the file before trying again (a migration replaced it).
        users.close();
        Connection::releaseUnused();
    }
}

} // namespace DatabaseStartup
