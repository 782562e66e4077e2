/*
 * Runs the two first-run steps, library scan and artwork sync, and turns their outcomes into
 * statuses a screen can follow. Each step marks itself in progress, awaits its service, then
 * records success or failure both in memory and in the preferences, from which refreshFromState()
 * rebuilds the statuses. Artwork depends on the scan: it starts only while the scan status is
 * success. The button methods start the coroutines and return without waiting, so progress is
 * reported through signals alone.
 */
#include "ui/OnboardingCoordinator.h"

#include "artwork/ArtworkService.h"
#include "core/ErrorGuards.h"
#include "core/Preferences.h"
#include "core/TaskGuard.h"
#include "library/LibraryProvider.h"

#include <exception>
#include <utility>

OnboardingCoordinator::OnboardingCoordinator(Preferences &preferences, LibraryProvider &library, ArtworkService &artwork,
                                             QObject *parent)
    : QObject(parent),
      m_preferences(preferences),
      m_library(library),
      m_artwork(artwork),
      m_statuses{{OnboardingStep::libraryScan, OnboardingStepStatus::pending},
                 {OnboardingStep::artworkSync, OnboardingStepStatus::pending}}
{
    // Nothing can be connected to this object yet, so the signals sent from here reach no one; a
    // view has to read the initial values itself.
    refreshFromState();
}

void OnboardingCoordinator::refreshFromState()
{
    // Only completion and skipping are stored, not inProgress or failed. A scan that failed in an
    // earlier run therefore comes back as pending, while its error text is restored below.
    m_statuses[OnboardingStep::libraryScan] = m_preferences.onboardingLibraryScanCompleted()
                                                  ? OnboardingStepStatus::success
                                                  : OnboardingStepStatus::pending;
    // A completed pass wins over an earlier skip.
    m_statuses[OnboardingStep::artworkSync] = m_preferences.onboardingArtworkSyncCompleted()
                                                  ? OnboardingStepStatus::success
                                              : m_preferences.onboardingArtworkSyncSkipped()
                                                  ? OnboardingStepStatus::skipped
                                                  : OnboardingStepStatus::pending;
    m_lastError = m_preferences.lastOnboardingError();
    Q_EMIT libraryScanStatusChanged();
    Q_EMIT artworkSyncStatusChanged();
    Q_EMIT lastErrorChanged();
}

QCoro::Task<> OnboardingCoordinator::scanLibrary()
{
    _setStatus(OnboardingStep::libraryScan, OnboardingStepStatus::inProgress);
    try {
        // An exception ends here as the failed status, so the task itself finishes normally and
        // its awaiter sees no error. The completion flag is left as it was.
        co_await m_library.createLibrary();
    } catch (...) {
        _setFailure(OnboardingStep::libraryScan,
                    QStringLiteral("Library scan failed: ") + ErrorGuards::describe(std::current_exception()));
        co_return;
    }
    m_preferences.setOnboardingLibraryScanCompleted(true);
    _clearError();
    _setStatus(OnboardingStep::libraryScan, OnboardingStepStatus::success);
}

QCoro::Task<> OnboardingCoordinator::syncArtwork()
{
    // Callers may start this at any time, so the condition is checked here and not left to
    // canSyncArtwork. Without a successful scan the call changes nothing and sends no signal.
    if (libraryScanStatus() != OnboardingStepStatus::success)
        co_return;
    _setStatus(OnboardingStep::artworkSync, OnboardingStepStatus::inProgress);
    try {
        co_await m_artwork.fetchAlbumsArtwork(m_library.albums());
    } catch (...) {
        _setFailure(OnboardingStep::artworkSync,
                    QStringLiteral("Artwork sync failed: ") + ErrorGuards::describe(std::current_exception()));
        co_return;
    }
    m_preferences.setOnboardingArtworkSyncCompleted(true);
    // Withdraws an earlier skip, so that the two stored flags do not contradict each other after a
    // completed pass.
    m_preferences.setOnboardingArtworkSyncSkipped(false);
    _clearError();
    _setStatus(OnboardingStep::artworkSync, OnboardingStepStatus::success);
}

void OnboardingCoordinator::skipArtwork()
{
    m_preferences.setOnboardingArtworkSyncSkipped(true);
    _setStatus(OnboardingStep::artworkSync, OnboardingStepStatus::skipped);
}

void OnboardingCoordinator::finish()
{
    m_preferences.setOnboardingCompleted(true);
}

QCoro::Task<> OnboardingCoordinator::_pickFolderAndScan()
{
    co_await m_library.pickFolder();
    // The test looks at the library's folders, not at what the picker returned: closing the picker
    // without a choice still leads to a scan when a folder was there before.
    if (!m_library.folderPaths().isEmpty())
        co_await scanLibrary();
}

void OnboardingCoordinator::chooseFolder()
{
    // An exception from the picker is not caught in the coroutine, unlike one from the scan, so it
    // leaves the task and is left to spawnGuarded.
    spawnGuarded(_pickFolderAndScan());
}

void OnboardingCoordinator::startArtworkSync()
{
    spawnGuarded(syncArtwork());
}

void OnboardingCoordinator::_setStatus(OnboardingStep step, OnboardingStepStatus status)
{
    m_statuses[step] = status;
    if (step == OnboardingStep::libraryScan)
        Q_EMIT libraryScanStatusChanged();
    else
        Q_EMIT artworkSyncStatusChanged();
}

void OnboardingCoordinator::_setFailure(OnboardingStep step, const QString &message)
{
    // The message is set and stored before the status changes, so a slot reacting to `failed`
    // already finds the matching text in lastError.
    m_lastError = message;
    m_preferences.setLastOnboardingError(message);
    Q_EMIT lastErrorChanged();
    _setStatus(step, OnboardingStepStatus::failed);
}

void OnboardingCoordinator::_clearError()
{
    // The exchange empties the member and tells whether it held a text, so the signal is sent only
    // when an error really disappears. The stored copy is cleared either way.
    if (std::exchange(m_lastError, std::nullopt))
        Q_EMIT lastErrorChanged();
    m_preferences.setLastOnboardingError(std::nullopt);
}
