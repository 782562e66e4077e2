#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class PlayerProvider;
class QQmlEngine;
class QJSEngine;

// The sleep timer: counts down in seconds and stops playback at 0.
class TimerProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)
    // The time left as "m:ss".
    Q_PROPERTY(QString timeLeftText READ timeLeftText NOTIFY secondsLeftChanged)

public:
    // Tests hand a shorter tick.
    explicit TimerProvider(PlayerProvider &player, std::chrono::milliseconds tickPeriod = std::chrono::seconds(1),
                           QObject *parent = nullptr);
    // The timer `main` registered.

    bool isActive() const { return m_isActive; }
    int secondsLeft() const { return m_secondsLeft; }
    bool hasTicker() const { return m_ticker.isActive(); }
    QString timeLeftText() const;

    // Replaces any running countdown. Fewer than one minute starts nothing.
    Q_INVOKABLE void startTimer(int minutes);
    // The sleep-timer dialog's field: its digits as minutes (0 when empty or not digits only),
    // started when above 0. Answers whether a countdown started.
    Q_INVOKABLE bool startFromText(const QString &minutesText);
    // Cancels the countdown; playback goes on.
    Q_INVOKABLE void stopTimer();
    // Clears the running flag and leaves the ticker alone, as the sleep-timer dialog opens: a
    // running countdown ends at its next tick, without stopping playback.
    Q_INVOKABLE void clearActive();

Q_SIGNALS:
    void isActiveChanged();
    // The seconds left and their text.
    void secondsLeftChanged();

private:
    void _tick();
    void setActive(bool active);

    PlayerProvider &m_player;
    QTimer m_ticker;
    bool m_isActive = false;
    int m_secondsLeft = 0;
};
