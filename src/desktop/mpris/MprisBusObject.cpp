/*
 * Puts the player on the session bus as an MPRIS object and translates between D-Bus messages and
 * the service. Incoming calls are sorted by interface, member and signature, passed to the service
 * and answered by hand, since a virtual object gets no generated glue. Position must be awaited,
 * so replies that hold it are sent later from a coroutine. In the other direction, the service's
 * signals become PropertiesChanged and Seeked broadcasts. Nothing is reachable until publish() has
 * registered the object and one of two names.
 */
#include "desktop/mpris/MprisBusObject.h"

#include "core/TaskGuard.h"
#include "desktop/OpenRequest.h"
#include "desktop/mpris/MprisService.h"

#include "DesktopEntryMimeTypes.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

#include <cmath>

namespace {
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString busName = QStringLiteral("org.mpris.MediaPlayer2.lumetra");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// Kept apart from the other player properties because its value has to be awaited.
const QString positionProperty = QStringLiteral("Position");

// What clients are told they can call. Nothing ties this text to the code, so a change to a
// method, signature or property here must be matched in the dispatch and property functions below.
// In the type codes, x is a 64-bit integer, d a double, o an object path, and a{sv} a map from
// names to variants.
const char interfacesXml[] = R"(  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="DesktopEntry" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek"><arg name="Offset" type="x" direction="in"/></method>
    <method name="SetPosition">
      <arg name="TrackId" type="o" direction="in"/>
      <arg name="Position" type="x" direction="in"/>
    </method>
    <method name="OpenUri"><arg name="Uri" type="s" direction="in"/></method>
    <signal name="Seeked"><arg name="Position" type="x"/></signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="LoopStatus" type="s" access="readwrite"/>
    <property name="Rate" type="d" access="readwrite"/>
    <property name="Shuffle" type="b" access="readwrite"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="readwrite"/>
    <property name="Position" type="x" access="read">
      <annotation name="org.freedesktop.DBus.Property.EmitsChangedSignal" value="false"/>
    </property>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read">
      <annotation name="org.freedesktop.DBus.Property.EmitsChangedSignal" value="false"/>
    </property>
  </interface>
)";

// These values are fixed while the process runs, so they can be answered at once and are never
// announced as changed.
QVariantMap rootProperties()
{
    return {
        {QStringLiteral("CanQuit"), true},
        {QStringLiteral("CanRaise"), true},
        {QStringLiteral("HasTrackList"), false},
        {QStringLiteral("Identity"), QStringLiteral("Lumetra")},
        {QStringLiteral("DesktopEntry"), QStringLiteral("io.github.lumetra.Lumetra")},
        {QStringLiteral("SupportedUriSchemes"), QStringList{QStringLiteral("file")}},
        {QStringLiteral("SupportedMimeTypes"), QString::fromLatin1(LUMETRA_MIME_TYPES).split(u' ', Qt::SkipEmptyParts)},
    };
}

void replyWith(const QDBusConnection &connection, const QDBusMessage &call, const QVariantList &arguments = {})
{
    connection.send(call.createReply(arguments));
}

void replyWithError(const QDBusConnection &connection, const QDBusMessage &call, QDBusError::ErrorType type,
                    const QString &text)
{
    connection.send(call.createErrorReply(type, text));
}

// The property's value, then the reply: sent once the page has told where it is.
QCoro::Task<> replyWithPosition(MprisService &service, QDBusMessage call, QDBusConnection connection)
{
    // The message and the connection are taken by value because the caller's references may be
    // gone when the coroutine resumes. The service is a reference and must outlive the wait.
    const qlonglong position = co_await service.position();
    // Get returns the D-Bus type "variant", hence the QDBusVariant around the number; a bare
    // integer would give the reply the wrong signature.
    replyWith(connection, call, {QVariant::fromValue(QDBusVariant(position))});
}

QCoro::Task<> replyWithAllPlayerProperties(MprisService &service, QDBusMessage call, QDBusConnection connection)
{
    // This snapshot is taken before the wait, so the other values can be slightly older than the
    // position added to them.
    QVariantMap properties = service.playerProperties();
    properties.insert(positionProperty, co_await service.position());
    replyWith(connection, call, {properties});
}
}

// m_bus holds a placeholder until publish() assigns the real connection. Changes are connected
// here already, but they reach clients only once that has happened.
MprisBusObject::MprisBusObject(MprisService &service, QObject *parent)
    : QDBusVirtualObject(parent), m_service(service), m_bus(QString())
{
    connect(&service, &MprisService::propertiesChanged, this, &MprisBusObject::announce);
    connect(&service, &MprisService::seeked, this, &MprisBusObject::announceSeek);
}

MprisBusObject::~MprisBusObject()
{
    // The name is set only after a successful registration, so an object that never got one
    // releases none.
    if (!m_busName.isEmpty())
        m_bus.unregisterService(m_busName);
    if (m_bus.isConnected())
        m_bus.unregisterObject(objectPath);
}

bool MprisBusObject::publish(const QDBusConnection &bus)
{
    m_bus = bus;
    // The object is registered before the names, so a client that notices a name can call it at
    // once. SingleNode limits it to this exact path, without child paths.
    if (!m_bus.isConnected() || !m_bus.registerVirtualObject(objectPath, this, QDBusConnection::SingleNode))
        return false;
    // The plain name goes to the first player that asks. If it is taken, the process id makes a
    // second one unique: process 4321 tries org.mpris.MediaPlayer2.lumetra.instance4321.
    for (const QString &name : {busName, busName + QStringLiteral(".instance")
                                             + QString::number(QCoreApplication::applicationPid())}) {
        // DontQueueService makes a taken name fail at once instead of putting this process in line
        // for it, which lets the loop move on to the next name.
        if (m_bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService).value()
            == QDBusConnectionInterface::ServiceRegistered) {
            m_busName = name;
            return true;
        }
    }
    return false;
}

// Returns bare interface elements without an enclosing node element, the form Qt expects from a
// virtual object.
QString MprisBusObject::introspect(const QString &) const
{
    return QString::fromLatin1(interfacesXml);
}

// Returning true means that the message has been answered or will be; false leaves the error reply
// to Qt. A path that has replied must therefore return true, or the caller would be answered
// twice.
bool MprisBusObject::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const QString interface = message.interface();
    if (interface == propertiesInterface) {
        const QString member = message.member();
        // The signature is checked along with the name, so the three handlers can index their
        // arguments without testing how many there are.
        if (member == QLatin1String("Get") && message.signature() == QLatin1String("ss"))
            getProperty(message, connection);
        else if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s"))
            getAllProperties(message, connection);
        else if (member == QLatin1String("Set") && message.signature() == QLatin1String("ssv"))
            setProperty(message, connection);
        else
            return false;
        return true;
    }
    // A call may leave the interface out: then any interface with a method of that name answers.
    if ((interface == rootInterface || interface.isEmpty()) && callRootMethod(message, connection))
        return true;
    if ((interface == playerInterface || interface.isEmpty()) && callPlayerMethod(message, connection))
        return true;
    // No method matched. A call to one of the two MPRIS interfaces gets a precise error below,
    // while a foreign or omitted interface is left to Qt.
    if (interface != rootInterface && interface != playerInterface)
        return false;
    replyWithError(connection, message, QDBusError::UnknownMethod,
                   QStringLiteral("No method %1(%2)").arg(message.member(), message.signature()));
    return true;
}

bool MprisBusObject::callRootMethod(const QDBusMessage &message, const QDBusConnection &connection)
{
    const QString member = message.member();
    // Neither root method takes arguments. False here is not yet an error: with the interface left
    // out, the player methods are tried next.
    if (!message.signature().isEmpty())
        return false;
    if (member == QLatin1String("Raise"))
        m_service.raise();
    else if (member == QLatin1String("Quit"))
        m_service.quit();
    else
        return false;
    replyWith(connection, message);
    return true;
}

bool MprisBusObject::callPlayerMethod(const QDBusMessage &message, const QDBusConnection &connection)
{
    const QString member = message.member();
    const QString signature = message.signature();
    const QVariantList arguments = message.arguments();
    // Methods without arguments are matched first. A known name with a wrong signature, such as
    // Next with an integer, falls through to the final else and is reported as unknown.
    if (signature.isEmpty()) {
        if (member == QLatin1String("Next"))
            m_service.next();
        else if (member == QLatin1String("Previous"))
            m_service.previous();
        else if (member == QLatin1String("Pause"))
            m_service.pause();
        else if (member == QLatin1String("PlayPause"))
            m_service.playPause();
        else if (member == QLatin1String("Stop"))
            m_service.stop();
        else if (member == QLatin1String("Play"))
            m_service.play();
        else
            return false;
    } else if (member == QLatin1String("Seek") && signature == QLatin1String("x")) {
        // Without a track the seek is skipped, yet the caller still gets a normal reply. With one,
        // the seek runs as a spawned task, so the reply does not carry its outcome.
        if (m_service.hasTrack())
            spawnGuarded(m_service.seekBy(arguments.at(0).toLongLong()));
    } else if (member == QLatin1String("SetPosition") && signature == QLatin1String("ox")) {
        // An argument of type o arrives as a QDBusObjectPath and has to be unpacked as one; the
        // track id lets the service compare it with the current track.
        m_service.setPosition(arguments.at(0).value<QDBusObjectPath>(), arguments.at(1).toLongLong());
    } else if (member == QLatin1String("OpenUri") && signature == QLatin1String("s")) {
        const QString uri = arguments.at(0).toString();
        if (!OpenRequest::localPathsOf({uri}).errors.isEmpty()) {
            replyWithError(connection, message, QDBusError::NotSupported,
                           QStringLiteral("Lumetra opens file:// URIs of this computer only"));
            // True although the call failed, because the error reply has already been sent.
            return true;
        }
        m_service.openUri(uri);
    } else {
        return false;
    }
    // Shared by the branches that reached the service; the reply confirms that the request was
    // passed on, not that playback has changed.
    replyWith(connection, message);
    return true;
}

void MprisBusObject::getProperty(const QDBusMessage &message, const QDBusConnection &connection)
{
    const QString interface = message.arguments().at(0).toString();
    const QString name = message.arguments().at(1).toString();
    if (interface == playerInterface && name == positionProperty) {
        // Tells Qt that the answer comes later. It must be set before this function returns, while
        // the message is still being dispatched.
        message.setDelayedReply(true);
        spawnGuarded(replyWithPosition(m_service, message, connection));
        return;
    }
    // An unknown interface yields an empty map, so it ends in the same UnknownProperty error as an
    // unknown name.
    const QVariantMap properties = interface == rootInterface     ? rootProperties()
                                   : interface == playerInterface ? m_service.playerProperties()
                                                                  : QVariantMap();
    if (!properties.contains(name))
        replyWithError(connection, message, QDBusError::UnknownProperty,
                       QStringLiteral("No property %1 on %2").arg(name, interface));
    else
        replyWith(connection, message, {QVariant::fromValue(QDBusVariant(properties.value(name)))});
}

void MprisBusObject::getAllProperties(const QDBusMessage &message, const QDBusConnection &connection)
{
    const QString interface = message.arguments().at(0).toString();
    // The player's full set includes Position, so the whole reply has to wait for it; the root set
    // is answered at once.
    if (interface == playerInterface) {
        message.setDelayedReply(true);
        spawnGuarded(replyWithAllPlayerProperties(m_service, message, connection));
    } else if (interface == rootInterface) {
        replyWith(connection, message, {rootProperties()});
    } else {
        replyWithError(connection, message, QDBusError::UnknownInterface, QStringLiteral("No interface ") + interface);
    }
}

void MprisBusObject::setProperty(const QDBusMessage &message, const QDBusConnection &connection)
{
    const QString interface = message.arguments().at(0).toString();
    const QString name = message.arguments().at(1).toString();
    // The new value comes wrapped in a D-Bus variant. It is unwrapped here so that the checks
    // below see the type the client really sent.
    const QVariant value = message.arguments().at(2).value<QDBusVariant>().variant();
    // Returns nothing, so "return invalid(...)" can send the error and leave the function in one
    // statement, skipping the success reply at the end.
    const auto invalid = [&](const QString &text) {
        replyWithError(connection, message, QDBusError::InvalidArgs, text);
    };
    // Root properties are all read-only, so a Set on anything but the player interface is refused
    // without looking at the name.
    if (interface != playerInterface) {
        replyWithError(connection, message, QDBusError::PropertyReadOnly, QStringLiteral("No writable property ") + name);
        return;
    }
    // Each branch either sends an error and returns, or falls through to the single empty reply at
    // the end. Rate does the latter for any double without calling the service.
    if (name == QLatin1String("LoopStatus")) {
        // The type is tested first, and the service then rejects a string that it does not know as
        // a loop mode.
        if (value.metaType().id() != QMetaType::QString || !m_service.setLoopStatus(value.toString()))
            return invalid(QStringLiteral("LoopStatus is None, Track or Playlist"));
    } else if (name == QLatin1String("Shuffle")) {
        // Types are compared exactly because toBool() would also convert other types: an integer 1
        // would otherwise switch shuffle on.
        if (value.metaType().id() != QMetaType::Bool)
            return invalid(QStringLiteral("Shuffle is a boolean"));
        m_service.setShuffle(value.toBool());
    } else if (name == QLatin1String("Volume")) {
        // NaN is a double too, but it compares false with every number, so a later range check
        // could let it slip through. An integer is refused as well; the range itself is not
        // checked here.
        if (value.metaType().id() != QMetaType::Double || std::isnan(value.toDouble()))
            return invalid(name + QStringLiteral(" is a number"));
        m_service.setVolume(value.toDouble());
    } else if (name == QLatin1String("Rate")) {
        // It stays at 1.0: the retuning sets the speed.
        if (value.metaType().id() != QMetaType::Double)
            return invalid(name + QStringLiteral(" is a double"));
    } else if (m_service.playerProperties().contains(name) || name == positionProperty) {
        // A name that exists but has no branch above is read-only; one that is not in the map
        // either is unknown. Position is tested separately because it is awaited rather than read
        // from the map.
        replyWithError(connection, message, QDBusError::PropertyReadOnly, name + QStringLiteral(" is read-only"));
        return;
    } else {
        replyWithError(connection, message, QDBusError::UnknownProperty, QStringLiteral("No property ") + name);
        return;
    }
    replyWith(connection, message);
}

void MprisBusObject::announce(const QVariantMap &changed)
{
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, propertiesInterface, QStringLiteral("PropertiesChanged"));
    // The three arguments are the interface, the changed values and the names of properties that
    // changed without a value. The last list stays empty because the new values are sent along.
    signal << playerInterface << changed << QStringList();
    m_bus.send(signal);
}

// Position is marked in the interface text as not announced by PropertiesChanged, so clients that
// count the time themselves rely on this signal to learn of a jump.
void MprisBusObject::announceSeek(qlonglong positionMicroseconds)
{
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, playerInterface, QStringLiteral("Seeked"));
    // A qlonglong is sent as type x, matching the declared signal; a jump to 90 seconds sends
    // 90000000.
    signal << positionMicroseconds;
    m_bus.send(signal);
}
