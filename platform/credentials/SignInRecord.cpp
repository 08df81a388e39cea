/*
 * Reads and writes the Password, Question and Answer columns of the current row of Table_User,
 * moving between older plain rows and the protected forms made by Credentials. Every write goes
 * through writeRow, which sets each column and updates once, cancelling on the first field that
 * fails. Password checks and recovery take both forms. Answers are compared with their digits made
 * Latin, and a protected answer stored before that rule is also tried as typed.
 */
#include "SignInRecord.h"

#include "Credentials.h"
#include "VaultKey.h"
#include "db/DigitForms.h"
#include "db/RecordSet.h"

using namespace Qt::StringLiterals;

namespace {

const QString PasswordColumn = u"Password"_s;
const QString QuestionColumn = u"Question"_s;
const QString AnswerColumn = u"Answer"_s;

// An answer is kept with its digits written as Latin ones, so that it is given back whichever
// digit forms (Persian, Arabic-Indic, Latin) it is typed with.
QString protectedAnswerOf(const QString &answer, const QString &password)
{
    // recoverPassword makes the typed answer Latin in the same way, so "۱۲۳" and "123" protect and
    // match alike.
    return Credentials::protectAnswer(WithLatinDigits(answer), password);
}

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Every empty result of hashSecret or protectAnswer is reported as short memory.
QString couldNotProtect()
{
    return u"رمز عبور به شکل محافظت شده درنيامد: حافظه کافي نيست."_s;
}

// Writes the given columns of the current row; false with the record set's error.
bool writeRow(RecordSet &users, const QList<std::pair<QString, QVariant>> &columns, QString *error)
{
    // An end-of-set position means there is no current row to write.
    if (users.isEof())
        return fail(error, u"جدول کاربران (Table_User) هيچ رديفي ندارد."_s);
    for (const auto &[name, value] : columns) {
        if (!users.setField(name, value)) {
            // Cancelled, so that fields set before the failing one are not left pending on the
            // row.
            users.cancelUpdate();
            return fail(error, users.lastError());
        }
    }
    if (!users.update())
        return fail(error, users.lastError());
    return true;
}

} // namespace

namespace SignInRecord {

bool store(RecordSet &users, const QString &password, const QString &question, const QString &answer,
           const QByteArray &vaultSalt, QString *error)
{
    // Both forms are made before anything is written, so a failure writes nothing.
    const QString passwordHash = Credentials::hashSecret(password);
    const QString protectedAnswer = protectedAnswerOf(answer, password);
    if (passwordHash.isEmpty() || protectedAnswer.isEmpty())
        return fail(error, couldNotProtect());
    // An empty vault salt leaves the stored text as the bare hash.
    const QString storedPassword = Credentials::joinStoredPassword({passwordHash, vaultSalt});
    return writeRow(
        users,
        {{PasswordColumn, storedPassword}, {QuestionColumn, question}, {AnswerColumn, protectedAnswer}},
        error);
}

bool passwordMatches(const RecordSet &users, const QString &password)
{
    const QVariant stored = users.field(PasswordColumn);
    if (stored.isNull())
        return false;
    // A protected value is verified against its hash; anything else is taken as a plain password
    // and compared exactly.
    if (const auto parts = Credentials::splitStoredPassword(stored.toString()))
        return Credentials::secretMatches(parts->hash, password);
    return stored.toString() == password;
}

bool canSignInWith(const QVariant &userName, const QVariant &password)
{
    if (userName.isNull() || password.isNull())
        return false;
    const QString name = userName.toString();
    const QString stored = password.toString();
    // An empty stored password is refused in either form.
    if (name != name.trimmed() || stored.isEmpty())
        return false;
    // Plain text with blanks around it, such as " abc", could never equal a trimmed typed
    // password.
    return Credentials::splitStoredPassword(stored) || stored == stored.trimmed();
}

bool isPlain(const RecordSet &users)
{
    const QVariant stored = users.field(PasswordColumn);
    // A Null password counts as neither plain nor protected.
    return !stored.isNull() && !Credentials::splitStoredPassword(stored.toString());
}

bool protectPlain(RecordSet &users, QString *error)
{
    if (!isPlain(users))
        return true;
    // Read before the row is rewritten, because the answer is sealed with this plain password.
    const QString password = users.text(PasswordColumn);
    const QVariant answer = users.field(AnswerColumn);
    const QString passwordHash = Credentials::hashSecret(password);
    // An empty hash leaves an empty value, which the loop below turns into the error.
    const QString storedPassword = passwordHash.isEmpty()
                                       ? QString()
                                       : Credentials::joinStoredPassword({passwordHash, VaultKey::newSalt()});
    QList<std::pair<QString, QVariant>> columns{{PasswordColumn, storedPassword}};
    // An answer already protected is kept, and a Null answer stays Null.
    if (!answer.isNull() && !Credentials::isProtectedAnswer(answer.toString()))
        columns.append({AnswerColumn, protectedAnswerOf(answer.toString(), password)});
    for (const auto &column : std::as_const(columns)) {
        if (column.second.toString().isEmpty())
            return fail(error, couldNotProtect());
    }
    return writeRow(users, columns, error);
}

QByteArray vaultSalt(const RecordSet &users)
{
    const std::optional<Credentials::StoredPassword> parts =
        Credentials::splitStoredPassword(users.text(PasswordColumn));
    return parts ? parts->vaultSalt : QByteArray();
}

bool addVaultSalt(RecordSet &users, QString *error)
{
    std::optional<Credentials::StoredPassword> parts =
        Credentials::splitStoredPassword(users.text(PasswordColumn));
    if (!parts)
        return fail(error, u"رمز عبور کاربر هنوز به شکل محافظت شده نيست."_s);
    // An existing salt is kept: a new one would give a different key for the same password than
    // the one the website passwords are sealed under.
    if (!parts->vaultSalt.isEmpty())
        return true;
    parts->vaultSalt = VaultKey::newSalt();
    return writeRow(users, {{PasswordColumn, Credentials::joinStoredPassword(*parts)}}, error);
}

std::optional<QString> recoverPassword(const RecordSet &users, const QString &question, const QString &answer)
{
    const QVariant storedQuestion = users.field(QuestionColumn);
    const QVariant storedAnswer = users.field(AnswerColumn);
    // The question must match exactly, and a Null question or answer matches nothing.
    if (storedQuestion.isNull() || storedAnswer.isNull() || storedQuestion.toString() != question)
        return std::nullopt;
    const QString latinAnswer = WithLatinDigits(answer);
    if (Credentials::isProtectedAnswer(storedAnswer.toString())) {
        // An answer kept before its digits were written as Latin ones matches as it was typed.
        std::optional<QString> password =
            Credentials::passwordForAnswer(storedAnswer.toString(), latinAnswer);
        // The second try is made only when the conversion changed the answer, which saves a second
        // slow check.
        if (!password && latinAnswer != answer)
            password = Credentials::passwordForAnswer(storedAnswer.toString(), answer);
        return password;
    }
    // A row of an older layout: answer and password in plain text.
    if (!isPlain(users) || WithLatinDigits(storedAnswer.toString()) != latinAnswer)
        return std::nullopt;
    return users.text(PasswordColumn);
}

} // namespace SignInRecord
