#pragma once

#include "credentials/SitePasswords.h"
#include "ui/TaskProgress.h"

// A rewrite of the website passwords on a worker, reporting to the progress window that stands
// over the windows meanwhile, and stopping when the user cancels there.
inline SitePasswords::Progress ReportRewriteTo(TaskProgress &progress)
{
    return [&progress](qint64 done, qint64 total) {
        if (total > 0)
            progress.report(done, total);
        return !progress.isCancelled();
    };
}
