/*
 * Asks the player's page for its position in turns and makes the progress bar's figures and texts
 * from the answer. _turn asks through _askPage, _answered stores the result, and only then does
 * _waitForNextTurn set the timer again. Changes are announced only if the bar would look
 * different.
 */
#include "playback/PositionPoll.h"

#include "core/Formatters.h"
#include "core/TaskGuard.h"
#include "playback/PlayerProvider.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kBeforeReadyMs = 300;
constexpr int kWhilePlayingMs = 120;
constexpr int kOtherwiseMs = 400;
}

PositionPoll::PositionPoll(QObject *parent) : QObject(parent)
{
    m_nextTurn.setSingleShot(true);
    connect(&m_nextTurn, &QTimer::timeout, this, &PositionPoll::_turn);
}

void PositionPoll::setPlayer(PlayerProvider *player)
{
    if (player == m_player)
        return;
    // Also false after the former player was destroyed or set to null; the stored position is then
    // read again and the turns restart. A direct swap of players keeps the position and the
    // running turns.
    const bool started = m_player;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (!started && m_player)
        m_position = double(m_player->storedPosition());
    if (m_player) {
        connect(m_player, &PlayerProvider::currentSongChanged, this, &PositionPoll::_announce);
        connect(m_player, &PlayerProvider::isLoadingChanged, this, &PositionPoll::_announce);
    }
    Q_EMIT playerChanged();
    _announce();
    if (!started && m_player)
        _turn();
}

void PositionPoll::_turn()
{
    if (!m_player)
        return;
    if (!m_player->isWebViewReady()) {
        _waitForNextTurn(kBeforeReadyMs);
        return;
    }
    spawnGuarded(_askPage(m_player->isPlaying()));
}

QCoro::Task<> PositionPoll::_askPage(bool wasPlaying)
{
    const QPointer<PositionPoll> self(this);
    auto asking = m_player->pagePosition();
    const std::optional<double> answer = co_await asking;
    if (self)
        _answered(answer, wasPlaying);
}

void PositionPoll::_answered(std::optional<double> answer, bool wasPlaying)
{
    // A missing answer keeps the last position, so the bar does not jump back.
    const double next = m_player && m_player->isLoading() ? 0.0 : answer.value_or(m_position);
    if (next != m_position) {
        const bool announce = showsDifferently(next);
        m_position = next;
        if (announce)
            _announce();
    }
    _waitForNextTurn(wasPlaying ? kWhilePlayingMs : kOtherwiseMs);
}

void PositionPoll::_waitForNextTurn(int waitMs)
{
    m_nextTurn.start(waitMs);
    Q_EMIT turnEnded(waitMs);
}

void PositionPoll::_announce()
{
    m_announcedPosition = m_position;
    Q_EMIT positionChanged();
}

bool PositionPoll::showsDifferently(double next) const
{
    return m_valueStep <= 0.0 || std::trunc(next) != std::trunc(m_announcedPosition)
           || std::abs(std::clamp(next, 0.0, maximum()) - std::clamp(m_announcedPosition, 0.0, maximum())) >= m_valueStep;
}

qint64 PositionPoll::durationMs() const
{
    if (!m_player || !m_player->currentSong())
        return 0;
    return m_player->currentSong()->trackDuration.value_or(0);
}

double PositionPoll::position() const
{
    return m_player && m_player->isLoading() ? 0.0 : m_position;
}

double PositionPoll::maximum() const
{
    // Without a length the end is 1, so the slider's range is not empty.
    return hasLength() ? double(durationMs()) / 1000.0 : 1.0;
}

double PositionPoll::value() const
{
    return std::clamp(position(), 0.0, maximum());
}

QString PositionPoll::elapsedText() const
{
    return formatDuration(qint64(std::trunc(position())) * 1000);
}

QString PositionPoll::remainingText() const
{
    if (!hasLength())
        return formatDuration(0);
    // Cuts the position to whole seconds as elapsedText does, so both texts change together:
    // 200500 ms at 10.7 s leaves 190500.
    return formatDuration(durationMs() - qint64(std::trunc(position())) * 1000);
}

QString PositionPoll::accessibleValue() const
{
    // Rounds to the nearest second: 59.6 is read out as 60 seconds' worth.
    return QStringLiteral("Position ") + formatMinutes(std::llround(value()));
}

void PositionPoll::seek(double seconds)
{
    // Drops the fraction, so 42.9 seeks to 42.
    if (m_player)
        m_player->seekPosition(int(std::trunc(seconds)));
}
