/*
 * Runs a countdown on a repeating timer and stops the player when it reaches 0. startTimer sets
 * the state and starts the ticker, and _tick takes off one second per timeout, whatever the tick
 * period is.
 */
#include "providers/TimerProvider.h"

#include "interfaces/PlayerProvider.h"

#include <QDebug>

#include <limits>

TimerProvider::TimerProvider(QObject *parent) : TimerProvider(nullptr, std::chrono::seconds(1), parent) {}

TimerProvider::TimerProvider(PlayerProvider *player, std::chrono::milliseconds tickPeriod, QObject *parent)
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
    secondsLeft = minutes * 60;
    isActive = true;
    Q_EMIT changed();
    m_ticker.start();
}

void TimerProvider::stopTimer()
{
    m_ticker.stop();
    isActive = false;
    Q_EMIT changed();
}

void TimerProvider::_tick()
{
    --secondsLeft;
    Q_EMIT changed();
    if (secondsLeft == 0) {
        (m_player ? m_player : PlayerProvider::i())->stop();
        isActive = false;
        m_ticker.stop();
    }
    if (!isActive)
        m_ticker.stop();
}
