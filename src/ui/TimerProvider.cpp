/*
 * Counts a sleep timer down on a repeating QTimer: a start sets the seconds and the running flag,
 * a timeout takes one second off, and the tick that reaches 0 stops the player, the ticker and the
 * flag. Time is measured in ticks and not read from a clock, so a shorter tick period makes the
 * whole countdown run faster.
 */
#include "ui/TimerProvider.h"

#include "core/Formatters.h"
#include "playback/PlayerProvider.h"

#include <QDebug>

#include <limits>
#include <utility>

TimerProvider::TimerProvider(PlayerProvider &player, std::chrono::milliseconds tickPeriod, QObject *parent)
    : QObject(parent), m_player(player)
{
    m_ticker.setInterval(tickPeriod);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &TimerProvider::_tick);
}


void TimerProvider::startTimer(int minutes)
{
    // A countdown from 0 or below would never meet 0 and never stop.
    if (minutes < 1 || minutes > std::numeric_limits<int>::max() / 60) {
        qDebug().noquote() << "Ignored a sleep timer of" << minutes << "minutes";
        return;
    }
    m_ticker.stop();
    // The bound above keeps this product within int: the largest count let through is 2147483647 /
    // 60 = 35791394 minutes.
    m_secondsLeft = minutes * 60;
    Q_EMIT secondsLeftChanged();
    setActive(true);
    m_ticker.start();
}

bool TimerProvider::startFromText(const QString &minutesText)
{
    bool digitsOnly = !minutesText.isEmpty();
    for (const QChar c : minutesText)
        digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
    // toInt gives 0 for digits that overflow an int, so such text is turned down like an empty
    // field.
    const int minutes = digitsOnly ? minutesText.toInt() : 0;
    if (minutes < 1)
        return false;
    startTimer(minutes);
    return m_isActive;
}

QString TimerProvider::timeLeftText() const
{
    return formatMinutes(m_secondsLeft);
}

void TimerProvider::stopTimer()
{
    m_ticker.stop();
    setActive(false);
}

void TimerProvider::clearActive()
{
    setActive(false);
}

void TimerProvider::setActive(bool active)
{
    if (std::exchange(m_isActive, active) != active)
        Q_EMIT isActiveChanged();
}

void TimerProvider::_tick()
{
    --m_secondsLeft;
    const bool ended = m_secondsLeft == 0;
    if (ended)
        m_player.stop();
    if (ended || !m_isActive)
        m_ticker.stop();
    // Once the tick is whole, so that views see the countdown's end as well as its last second.
    Q_EMIT secondsLeftChanged();
    if (ended)
        setActive(false);
}
