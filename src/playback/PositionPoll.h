#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

class PlayerProvider;

// Where the page is in the current track, for the progress bar that creates it: the page is asked
// for "position()" for as long as the poll lives, every 300 ms until the page is ready, then 120 ms
// after a turn that began while audio ran, else 400 ms. Also the bar's texts and slider figures.
class PositionPoll : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PlayerProvider *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(bool hasLength READ hasLength NOTIFY positionChanged)
    Q_PROPERTY(double maximum READ maximum NOTIFY positionChanged)
    Q_PROPERTY(double value READ value NOTIFY positionChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY positionChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY positionChanged)
    Q_PROPERTY(QString accessibleValue READ accessibleValue NOTIFY positionChanged)
    // The smallest move of the value the bar can show (seconds per pixel of its slider). Answers
    // that move the value less and leave the whole second alone are not announced, so the bar is
    // not redrawn for nothing; 0 announces every change.
    Q_PROPERTY(double valueStep MEMBER m_valueStep NOTIFY valueStepChanged)

public:
    explicit PositionPoll(QObject *parent = nullptr);

    PlayerProvider *player() const { return m_player; }
    // Starts the turns with the first player given, from its stored position.
    void setPlayer(PlayerProvider *player);

    // The last known position in seconds; 0 while the player starts a track.
    double position() const;
    // The current song has a length (above 0 ms).
    bool hasLength() const { return durationMs() > 0; }
    // The slider's end in seconds: the length, or 1 without one.
    double maximum() const;
    double value() const;
    QString elapsedText() const;
    QString remainingText() const;
    // "Position " and the value in minutes and seconds.
    QString accessibleValue() const;

    // A drag of the slider: the player seeks to the whole second (its own guard drops seeks meanwhile).
    Q_INVOKABLE void seek(double seconds);

Q_SIGNALS:
    void playerChanged();
    // The position and the figures and texts made from it and the current song's length.
    void positionChanged();
    void valueStepChanged();
    // A turn has ended and the next one comes after `waitMs`.
    void turnEnded(int waitMs);

private:
    void _turn();
    // Asks the page; the answer is taken only while the poll lives.
    QCoro::Task<> _askPage(bool wasPlaying);
    void _answered(std::optional<double> answer, bool wasPlaying);
    void _waitForNextTurn(int waitMs);
    void _announce();
    qint64 durationMs() const;
    // Whether the bar would show `next` differently from what was last announced.
    bool showsDifferently(double next) const;

    QPointer<PlayerProvider> m_player;
    double m_position = 0.0;
    double m_announcedPosition = 0.0;
    double m_valueStep = 0.0;
    QTimer m_nextTurn;
};
