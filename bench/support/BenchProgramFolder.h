#pragma once

#include <QString>
#include <QTemporaryDir>

// A private copy of the shipped program folder whose database holds `siteRows` website
// accounts, for measuring what users feel with a large list.
class BenchProgramFolder
{
public:
    explicit BenchProgramFolder(int siteRows);
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// Prepares the process for measuring windows headless (offscreen platform, fresh settings).
void prepareBenchEnvironment();
