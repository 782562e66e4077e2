#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>

class MprisService;

// The MPRIS object at "/org/mpris/MediaPlayer2" under "org.mpris.MediaPlayer2.lumetra". It answers
// the bus itself rather than through adaptors so that Position can be read from the page when it is
// asked for, with the reply sent once the page has answered.
class MprisBusObject : public QDBusVirtualObject
{
    Q_OBJECT

public:
    explicit MprisBusObject(MprisService &service, QObject *parent = nullptr);
    ~MprisBusObject() override;

    // Registers the object and takes the bus name; when another process holds the name, takes
    // "org.mpris.MediaPlayer2.lumetra.instance<pid>" as MPRIS asks. False without a session bus.
    bool publish(const QDBusConnection &bus);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    bool callRootMethod(const QDBusMessage &message, const QDBusConnection &connection);
    bool callPlayerMethod(const QDBusMessage &message, const QDBusConnection &connection);
    void getProperty(const QDBusMessage &message, const QDBusConnection &connection);
    void getAllProperties(const QDBusMessage &message, const QDBusConnection &connection);
    void setProperty(const QDBusMessage &message, const QDBusConnection &connection);
    void announce(const QVariantMap &changed);
    void announceSeek(qlonglong positionMicroseconds);

    MprisService &m_service;
    QDBusConnection m_bus;
    QString m_busName;
};
