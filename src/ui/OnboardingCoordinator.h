#pragma once


#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

class ArtworkService;
class LibraryProvider;
class Preferences;
class QQmlEngine;
class QJSEngine;

// The first-run flow: add a music folder and build the library, then fetch artwork or skip it.
// The progress lives in the preference store, so the flow shows until it has been finished once.
class OnboardingCoordinator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(OnboardingStepStatus libraryScanStatus READ libraryScanStatus NOTIFY libraryScanStatusChanged)
    Q_PROPERTY(OnboardingStepStatus artworkSyncStatus READ artworkSyncStatus NOTIFY artworkSyncStatusChanged)
    // Empty while there is none.
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(bool canSyncArtwork READ canSyncArtwork NOTIFY libraryScanStatusChanged)

public:
    enum class OnboardingStep { libraryScan, artworkSync };
    Q_ENUM(OnboardingStep)
    enum class OnboardingStepStatus { pending, inProgress, success, failed, skipped };
    Q_ENUM(OnboardingStepStatus)

    // Every step pending, then the state stored by earlier runs.
    OnboardingCoordinator(Preferences &preferences, LibraryProvider &library, ArtworkService &artwork,
                          QObject *parent = nullptr);

    const QMap<OnboardingStep, OnboardingStepStatus> &statuses() const { return m_statuses; }
    OnboardingStepStatus libraryScanStatus() const { return m_statuses[OnboardingStep::libraryScan]; }
    OnboardingStepStatus artworkSyncStatus() const { return m_statuses[OnboardingStep::artworkSync]; }
    const std::optional<QString> &lastError() const { return m_lastError; }
    QString lastErrorText() const { return m_lastError.value_or(QString()); }
    bool canSyncArtwork() const { return libraryScanStatus() == OnboardingStepStatus::success; }

    Q_INVOKABLE void refreshFromState();
    // Builds the library; its outcome becomes the library step's status.
    QCoro::Task<> scanLibrary();
    // Fetches album artwork once the library step succeeded.
    QCoro::Task<> syncArtwork();
    Q_INVOKABLE void skipArtwork();
    Q_INVOKABLE void finish();
    // The library's folder picker, then scanLibrary when the library has a folder.
    QCoro::Task<> _pickFolderAndScan();

    // The buttons of the screen, which follows the statuses rather than waiting.
    Q_INVOKABLE void chooseFolder();
    Q_INVOKABLE void startArtworkSync();

    void _setStatus(OnboardingStep step, OnboardingStepStatus status);
    void _setFailure(OnboardingStep step, const QString &message);
    void _clearError();

Q_SIGNALS:
    // Also whether artwork can be fetched, which follows the library step.
    void libraryScanStatusChanged();
    void artworkSyncStatusChanged();
    void lastErrorChanged();

private:
    Preferences &m_preferences;
    LibraryProvider &m_library;
    ArtworkService &m_artwork;
    QMap<OnboardingStep, OnboardingStepStatus> m_statuses;
    std::optional<QString> m_lastError;
};
