#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class PlayerProvider;

// The sleep timer: counts down in seconds and stops playback at 0.
class TimerProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The settings drawer clears the flag without notifying; the countdown ends at its next tick.
    Q_PROPERTY(bool isActive READ active WRITE setActive NOTIFY changed)
    Q_PROPERTY(int secondsLeft READ remainingSeconds NOTIFY changed)

public:
    // Stops the single player; tests hand their own player and a shorter tick.
    explicit TimerProvider(QObject *parent = nullptr);
    TimerProvider(PlayerProvider *player, std::chrono::milliseconds tickPeriod, QObject *parent = nullptr);

    bool isActive = false;
    int secondsLeft = 0;

    // Replaces any running countdown. Fewer than one minute starts nothing.
    Q_INVOKABLE void startTimer(int minutes);
    // Cancels the countdown; playback goes on.
    Q_INVOKABLE void stopTimer();

    bool active() const { return isActive; }
    void setActive(bool value) { isActive = value; }
    int remainingSeconds() const { return secondsLeft; }
    bool hasTicker() const { return m_ticker.isActive(); }

Q_SIGNALS:
    void changed();

private:
    void _tick();

    PlayerProvider *m_player;
    QTimer m_ticker;
};
