#include "SecretStore.h"

#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace SecretStore {

namespace {

const QString service = u"Korvel"_s;
std::chrono::milliseconds deadline = 30s;

Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return Status::Ok;
    case QKeychain::EntryNotFound:
        return Status::NotFound;
    default:
        return Status::Unavailable;
    }
}

// Starts `job` and hands its outcome to `settle` on the thread of `context`: the job itself
// when the service answered in time, null when the deadline came first. The job deletes
// itself once the service has answered, however late; a job the service never answers stays.
void run(QKeychain::Job *job, QObject *context, std::function<void(const QKeychain::Job *)> settle)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    // Whichever comes first settles; the other finds it settled.
    auto settled = std::make_shared<bool>(false);
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [timer, settled, settle](QKeychain::Job *answered) {
                         if (std::exchange(*settled, true))
                             return;
                         timer->deleteLater();
                         settle(answered);
                     });
    QObject::connect(timer, &QTimer::timeout, context, [timer, settled, settle] {
        if (std::exchange(*settled, true))
            return;
        timer->deleteLater();
        settle(nullptr);
    });
    timer->start(deadline);
    job->start();
}

} // namespace

void read(const QString &name, QObject *context, std::function<void(Status, const QString &)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(name);
    run(job, context, [done = std::move(done)](const QKeychain::Job *answered) {
        if (!answered)
            return done(Status::NoAnswer, {});
        const Status status = statusOf(answered->error());
        done(status, status == Status::Ok
                         ? static_cast<const QKeychain::ReadPasswordJob *>(answered)->textData()
                         : QString());
    });
}

void write(const QString &name, const QString &secret, QObject *context, std::function<void(Status)> done)
{
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(name);
    job->setTextData(secret);
    run(job, context, [done = std::move(done)](const QKeychain::Job *answered) {
        done(answered ? statusOf(answered->error()) : Status::NoAnswer);
    });
}

std::chrono::milliseconds answerDeadline()
{
    return deadline;
}

void setAnswerDeadline(std::chrono::milliseconds value)
{
    deadline = value;
}

} // namespace SecretStore
