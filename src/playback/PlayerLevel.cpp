/*
 * Works out how loud the page plays and sends it as one gain script: the volume's curve factor
 * times the song's leveling factor. The setters update their member, announce it, store the
 * preference and then start the send as a guarded task. Tags are read on a pool thread for the
 * song at m_levelPath and kept in m_replayGain, which is empty until they arrive.
 */
#include "playback/PlayerProviderWindows.h"

#include "core/Preferences.h"
#include "core/TaskGuard.h"
#include "playback/PlayerScripts.h"

#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent>

void PlayerProviderWindows::setVolume(int volume)
{
    volume = std::clamp(volume, 0, VolumeCurve::maximum);
    if (volume == m_volume)
        return;
    m_volume = volume;
    announceChanges();
    m_preferences.setVolume(volume);
    spawnGuarded(_sendLevel());
}

void PlayerProviderWindows::toggleMute()
{
    // At volume 40 the first call remembers 40 and sets 0; the next brings 40 back.
    if (m_volume > 0) {
        m_volumeBeforeMute = m_volume;
        setVolume(0);
    } else {
        setVolume(m_volumeBeforeMute);
    }
}

void PlayerProviderWindows::setLevelingMode(int position)
{
    if (!isValidLevelingMode(position) || LevelingMode(position) == m_levelingMode)
        return;
    m_levelingMode = LevelingMode(position);
    announceChanges();
    m_preferences.setVolumeLeveling(m_levelingMode);
    // With tags at hand, or no song, only the factor changes. Otherwise the tags are missing, as
    // after a start with leveling off, and _levelFor reads them first.
    if (m_replayGain || m_levelPath.isEmpty())
        spawnGuarded(_sendLevel());
    else
        spawnGuarded(_levelFor(m_levelPath));
}

double PlayerProviderWindows::_outputGain() const
{
    return VolumeCurve::factor(m_volume) * m_replayGain.value_or(ReplayGain{}).factor(m_levelingMode);
}

QCoro::Task<> PlayerProviderWindows::_sendLevel()
{
    // Before the page is ready its start sends the level itself.
    if (!m_isWebViewReady)
        co_return;
    const QString script = PlayerScripts::gain(_outputGain());
    co_await _execScript(script);
}

QCoro::Task<bool> PlayerProviderWindows::_levelFor(QString path)
{
    m_levelPath = path;
    m_replayGain.reset();
    // Without leveling the level is the volume's alone, and the disk is left alone.
    if (m_levelingMode == LevelingMode::off)
        co_return true;
    const QPointer<PlayerProviderWindows> alive(this);
    ReplayGain tags = co_await QtConcurrent::run(&ReplayGain::read, path);
    // The player may be destroyed during the read, so no member is touched before this check;
    // false tells the caller the same.
    if (!alive)
        co_return false;
    // A later start read its own song's tags meanwhile, and sends their level.
    if (m_levelPath != path)
        co_return true;
    m_replayGain = tags;
    co_await _sendLevel();
    co_return !alive.isNull();
}
