#include "ui/OnboardingCoordinator.h"

#include "artwork/ArtworkService.h"
#include "core/ErrorGuards.h"
#include "core/Preferences.h"
#include "core/TaskGuard.h"
#include "library/LibraryProvider.h"

#include <exception>
#include <utility>

OnboardingCoordinator::OnboardingCoordinator(LibraryProvider &library, ArtworkService &artwork, QObject *parent)
    : QObject(parent),
      m_library(library),
      m_artwork(artwork),
      m_statuses{{OnboardingStep::libraryScan, OnboardingStepStatus::pending},
                 {OnboardingStep::artworkSync, OnboardingStepStatus::pending}}
{
    refreshFromState();
}

void OnboardingCoordinator::refreshFromState()
{
    m_statuses[OnboardingStep::libraryScan] = Preferences::onboardingLibraryScanCompleted()
                                                  ? OnboardingStepStatus::success
                                                  : OnboardingStepStatus::pending;
    // A completed pass wins over an earlier skip.
    m_statuses[OnboardingStep::artworkSync] = Preferences::onboardingArtworkSyncCompleted()
                                                  ? OnboardingStepStatus::success
                                              : Preferences::onboardingArtworkSyncSkipped()
                                                  ? OnboardingStepStatus::skipped
                                                  : OnboardingStepStatus::pending;
    m_lastError = Preferences::lastOnboardingError();
    Q_EMIT libraryScanStatusChanged();
    Q_EMIT artworkSyncStatusChanged();
    Q_EMIT lastErrorChanged();
}

QCoro::Task<> OnboardingCoordinator::scanLibrary()
{
    _setStatus(OnboardingStep::libraryScan, OnboardingStepStatus::inProgress);
    try {
        co_await m_library.createLibrary();
    } catch (...) {
        _setFailure(OnboardingStep::libraryScan,
                    QStringLiteral("Library scan failed: ") + ErrorGuards::describe(std::current_exception()));
        co_return;
    }
    Preferences::setOnboardingLibraryScanCompleted(true);
    _clearError();
    _setStatus(OnboardingStep::libraryScan, OnboardingStepStatus::success);
}

QCoro::Task<> OnboardingCoordinator::syncArtwork()
{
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
    Preferences::setOnboardingArtworkSyncCompleted(true);
    Preferences::setOnboardingArtworkSyncSkipped(false);
    _clearError();
    _setStatus(OnboardingStep::artworkSync, OnboardingStepStatus::success);
}

void OnboardingCoordinator::skipArtwork()
{
    Preferences::setOnboardingArtworkSyncSkipped(true);
    _setStatus(OnboardingStep::artworkSync, OnboardingStepStatus::skipped);
}

void OnboardingCoordinator::finish()
{
    Preferences::setOnboardingCompleted(true);
}

QCoro::Task<> OnboardingCoordinator::_pickFolderAndScan()
{
    co_await m_library.pickFolder();
    if (!m_library.folderPaths().isEmpty())
        co_await scanLibrary();
}

void OnboardingCoordinator::chooseFolder()
{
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
    m_lastError = message;
    Preferences::setLastOnboardingError(message);
    Q_EMIT lastErrorChanged();
    _setStatus(step, OnboardingStepStatus::failed);
}

void OnboardingCoordinator::_clearError()
{
    if (std::exchange(m_lastError, std::nullopt))
        Q_EMIT lastErrorChanged();
    Preferences::setLastOnboardingError(std::nullopt);
}
