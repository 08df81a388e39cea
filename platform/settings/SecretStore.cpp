#include "SecretStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

namespace SecretStore {

namespace {

const QString service = u"Korvel"_s;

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

template <typename Job> Status runJob(Job &job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return statusOf(job.error());
}

} // namespace

Status read(const QString &name, QString *secret)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(name);
    const Status status = runJob(job);
    if (status == Status::Ok && secret)
        *secret = job.textData();
    return status;
}

Status write(const QString &name, const QString &secret)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(name);
    job.setTextData(secret);
    return runJob(job);
}

} // namespace SecretStore
