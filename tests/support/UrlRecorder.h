#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the place of the desktop's browser, mail program, dialler and document viewer:
// every address the code under test hands to the desktop is recorded instead of opened.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    explicit UrlRecorder(QObject *parent = nullptr);
    ~UrlRecorder() override;

    const QList<QUrl> &urls() const { return m_urls; }
    // The one address handed over, fully encoded; empty when none was, and a note of how many
    // when there were more.
    QString onlyUrl() const;
    void clear() { m_urls.clear(); }

public slots:
    void record(const QUrl &url) { m_urls.append(url); }

private:
    QList<QUrl> m_urls;
};
