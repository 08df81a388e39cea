#pragma once

#include "SignInCheck.h"
#include "db/RecordSet.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class PlainPasswordSearch;
class QWidget;
class VaultKey;

// The slow steps of one sign-in, run on workers while the sign-in window waits with its form
// disabled. The check of the password against the user rows and the derivation of the key to
// the website passwords run side by side, each one deliberately slow hash; a wrong password is
// told as soon as its check ends. When the password matched, plain website passwords are sealed
// behind the progress window: all of them at the first sign-in over older data, which also
// gives the row its key, and at a later sign-in those that came in since (PlainPasswordSearch
// has looked for them from the window's start). The steps' object belongs to the window; once
// it is gone, nothing more is told.
class SignInSteps : public QObject
{
public:
    struct Outcome
    {
        bool matched = false;
        std::unique_ptr<VaultKey> key; // null: the website passwords stay locked
        QString vaultProblem;          // why the key is missing
    };

    // `users` are a copy of the window's rows of Table_User; `database` its connection, which
    // the workers open connections of their own beside.
    SignInSteps(QWidget *window, RecordSet users, std::shared_ptr<Connection> database,
                PlainPasswordSearch *plainPasswords, QString userName, QString password,
                VaultKeyDerivation derive = SignInVault::deriveKey);

    // Starts the steps; `finished` follows on the window's thread, once.
    void start(std::function<void(Outcome)> finished);

private:
    void advance();
    RecordSet rowAt(int row) const;
    void deriveFor(int row);
    void seal(int row, std::unique_ptr<VaultKey> key);
    void finish(Outcome outcome);

    QPointer<QWidget> m_window;
    RecordSet m_users;
    std::shared_ptr<Connection> m_database;
    QPointer<PlainPasswordSearch> m_plainPasswords;
    QString m_userName;
    QString m_password;
    VaultKeyDerivation m_derive;
    std::function<void(Outcome)> m_finished;

    std::optional<int> m_matchedRow;
    std::optional<CandidateKey> m_candidate;
    bool m_sealing = false;
    bool m_done = false;
};
