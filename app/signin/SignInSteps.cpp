/*
 * Drives one sign-in as a small state machine. The password check and the key derivation each
 * report back on the object's thread and call advance, and so does the plain-password search when
 * it ends. Once enough results are in, advance finishes with no match, derives a key again for
 * another row, seals plain passwords behind the progress window, or hands the key over. finish
 * runs the callback at most once.
 */
#include "SignInSteps.h"

#include "PlainPasswordSearch.h"
#include "RewriteProgress.h"
#include "credentials/SignInVault.h"
#include "credentials/VaultKey.h"
#include "db/Connection.h"
#include "threads/OffThread.h"
#include "ui/BehindProgress.h"

#include <QLoggingCategory>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(stepsLog, "korvel.vault")

// What a sealing on a worker hands back to the window's thread.
struct Sealing
{
    std::unique_ptr<VaultKey> key;
    QString problem;
};

} // namespace

SignInSteps::SignInSteps(QWidget *window, RecordSet users, std::shared_ptr<Connection> database,
                         PlainPasswordSearch *plainPasswords, QString userName, QString password,
                         VaultKeyDerivation derive)
    : QObject(window), m_window(window), m_users(std::move(users)), m_database(std::move(database)),
      m_plainPasswords(plainPasswords), m_userName(std::move(userName)), m_password(std::move(password)),
      m_derive(std::move(derive))
{
    // The search may end before or after the workers; either way, its done signal runs advance
    // again.
    if (m_plainPasswords)
        connect(m_plainPasswords, &PlainPasswordSearch::done, this, &SignInSteps::advance);
}

void SignInSteps::start(std::function<void(Outcome)> finished)
{
    m_finished = std::move(finished);
    RunOffThread(
        this,
        [users = m_users, userName = m_userName, password = m_password] {
            return FindSignIn(users, userName, password);
        },
        [this](int row) {
            m_matchedRow = row;
            advance();
        });
    RunOffThread(
        this,
        [users = m_users, userName = m_userName, password = m_password, derive = m_derive] {
            return DeriveCandidateKey(users, userName, password, derive);
        },
        [this](CandidateKey candidate) {
            m_candidate = std::move(candidate);
            advance();
        });
}

RecordSet SignInSteps::rowAt(int row) const
{
    // Copies the rows and steps moveNext row times from the first, the same way FindSignIn counts
    // places. For example, row 2 means two steps.
    RecordSet users = m_users;
    users.moveFirst();
    for (int i = 0; i < row; ++i)
        users.moveNext();
    return users;
}

void SignInSteps::advance()
{
    // Nothing happens before the check is back, while a sealing runs, or after finishing. Each
    // later arrival calls advance again.
    if (m_done || m_sealing || !m_matchedRow)
        return;
    const int row = *m_matchedRow;
    if (row < 0)
        return finish({}); // a derivation under way is dropped
    // A row without a vault salt needs no derived key, because seal creates the vault and its key
    // from the password.
    if (!SignInVault::hasVault(rowAt(row)))
        return seal(row, nullptr);
    if (!m_candidate)
        return;
    if (m_candidate->row != row) {
        // An earlier row of the same name has another password: the key of the one that matched.
        m_candidate.reset();
        return deriveFor(row);
    }
    if (!m_candidate->key)
        return finish({true, nullptr, u"کليد رمزهاي سايت ها ساخته نشد: حافظه کافي نيست."_s});
    // Even with a key ready, the sign-in waits for the search, since any plain passwords it finds
    // are sealed under this key.
    if (m_plainPasswords && !m_plainPasswords->isDone())
        return;
    std::unique_ptr<VaultKey> key = std::move(m_candidate->key);
    if (m_plainPasswords && m_plainPasswords->found())
        return seal(row, std::move(key));
    finish({true, std::move(key), {}});
}

void SignInSteps::deriveFor(int row)
{
    RunOffThread(
        this,
        [users = rowAt(row), password = m_password, derive = m_derive] { return derive(users, password); },
        [this, row](std::unique_ptr<VaultKey> key) {
            m_candidate = CandidateKey{row, std::move(key)};
            advance();
        });
}

void SignInSteps::seal(int row, std::unique_ptr<VaultKey> key)
{
    m_sealing = true;
    // The key, when there is one already, goes to the worker and back.
    auto sealing = std::make_shared<Sealing>();
    sealing->key = std::move(key);
    RunBehindProgress(
        m_window, u"در حال محافظت رمزهاي سايت ها ..."_s,
        [sealing, users = rowAt(row), database = m_database,
         password = m_password](TaskProgress &progress) mutable {
            DatabaseProblem problem;
            // A missing database connection is treated like a failed open.
            const std::shared_ptr<Connection> writer = database ? database->openWriter(&problem) : nullptr;
            if (!writer) {
                // No key is made then; one made before still opens the sealed passwords.
                sealing->problem = problem.openText();
                qCWarning(stepsLog).noquote() << "plain website passwords stay plain:" << sealing->problem;
                return;
            }
            if (sealing->key) {
                if (!SignInVault::sealRemaining(writer, *sealing->key, ReportRewriteTo(progress),
                                                &sealing->problem))
                    qCWarning(stepsLog).noquote()
                        << "plain website passwords stay plain:" << sealing->problem;
                sealing->problem.clear(); // the key opens the sealed ones all the same
                return;
            }
            users.writeThrough(writer);
            sealing->key = SignInVault::create(users, password, ReportRewriteTo(progress), &sealing->problem);
        },
        [this, sealing](bool) {
            m_sealing = false;
            // A key means the website passwords can be opened, so any problem text is dropped.
            // Without a key, the problem says why they stay locked.
            const QString problem = sealing->key ? QString() : sealing->problem;
            finish({true, std::move(sealing->key), problem});
        });
}

void SignInSteps::finish(Outcome outcome)
{
    // Only the first outcome reaches the callback.
    if (std::exchange(m_done, true))
        return;
    if (m_finished)
        m_finished(std::move(outcome));
}
