#pragma once

#include "library/ScanEstimate.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class LibraryProvider;

// The estimate behind one "Scan Summary" dialog: the counts of its folders, from the last build
// when it covered the same folders, else from a walk whose progress shows as it comes. Destroying
// the job stops its walk; nothing of the walk reaches a destroyed job.
class ScanEstimateJob : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LibraryProvider *library READ library WRITE setLibrary NOTIFY libraryChanged)
    Q_PROPERTY(QStringList folders READ folders WRITE setFolders NOTIFY foldersChanged)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    // "Scanning... N files, M folders" while running once a progress exists; empty otherwise.
    Q_PROPERTY(QString scanningLine READ scanningLine NOTIFY changed)
    // The values of the rows "Folders", "Files (all)" and "Music files (supported)".
    Q_PROPERTY(QString folderCountValue READ folderCountValue NOTIFY changed)
    Q_PROPERTY(QString totalFilesValue READ totalFilesValue NOTIFY changed)
    Q_PROPERTY(QString supportedFilesValue READ supportedFilesValue NOTIFY changed)
    Q_PROPERTY(QString estimateText READ estimateText NOTIFY changed)

public:
    explicit ScanEstimateJob(QObject *parent = nullptr);
    ~ScanEstimateJob() override;

    LibraryProvider *library() const { return m_library; }
    void setLibrary(LibraryProvider *library);
    const QStringList &folders() const { return m_folders; }
    void setFolders(const QStringList &folders);

    bool running() const { return m_running; }
    const std::optional<ScanEstimate> &estimate() const { return m_estimate; }
    const std::optional<ScanEstimateProgress> &progress() const { return m_progress; }
    QString scanningLine() const;
    QString folderCountValue() const;
    QString totalFilesValue() const;
    QString supportedFilesValue() const;
    QString estimateText() const;

    // Takes the last build's counts when they cover these folders, else starts the walk.
    Q_INVOKABLE void start();
    // Stops the walk; the dialog's answer is false.
    Q_INVOKABLE bool cancel();
    // Stops the walk and announces the counts found so far to the library; the answer is true.
    Q_INVOKABLE bool confirm();

Q_SIGNALS:
    void libraryChanged();
    void foldersChanged();
    void changed();

private:
    static QCoro::Task<> walk(QPointer<ScanEstimateJob> job, LibraryProvider *library, QStringList folders,
                              std::shared_ptr<ScanEstimateCancelToken> token);
    void showProgress(const ScanEstimateProgress &progress);
    void showEstimate(const ScanEstimate &estimate);
    // Stops the walk; whatever it still reports is dropped.
    void close();
    // The counts of the rows: the finished estimate, else the progress.
    std::optional<ScanEstimateProgress> shownCounts() const;
    QString rowValue(qint64 ScanEstimateProgress::*count) const;

    QPointer<LibraryProvider> m_library;
    QStringList m_folders;
    const std::shared_ptr<ScanEstimateCancelToken> m_token = std::make_shared<ScanEstimateCancelToken>();
    bool m_started = false;
    bool m_open = true;
    bool m_running = true;
    std::optional<ScanEstimate> m_estimate;
    std::optional<ScanEstimateProgress> m_progress;
};
