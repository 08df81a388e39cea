#pragma once

#include <QString>
#include <chrono>
#include <functional>

class QObject;

// Secrets kept for the current user by the desktop's secret service. When no secret service
// answers, nothing is stored anywhere.
//
// The service is asked without waiting for it: its answer comes later, on the thread of
// `context` (a window), from its event loop. A service that has not answered by the deadline
// counts as not answering, and its late answer is dropped; so is every answer when `context`
// is gone first. `done` runs at most once.
namespace SecretStore {

enum class Status
{
    Ok,
    NotFound,
    Unavailable, // no secret service, or it refused
    NoAnswer     // the service did not answer by the deadline
};

void read(const QString &name, QObject *context, std::function<void(Status, const QString &secret)> done);
void write(const QString &name, const QString &secret, QObject *context, std::function<void(Status)> done);

// How long an answer is waited for. Long enough for the user to unlock the store when the
// desktop asks them to.
std::chrono::milliseconds answerDeadline();
// Tests shorten the wait for a service that is known never to answer.
void setAnswerDeadline(std::chrono::milliseconds deadline);

} // namespace SecretStore
