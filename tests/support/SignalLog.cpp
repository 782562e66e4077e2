/*
 * Finds a class's signals through its meta-object and puts one spy on each; take() then turns the
 * spies' counts into names and empties them.
 */
#include "support/SignalLog.h"

#include <QMetaMethod>

SignalLog::SignalLog(const QObject &object, const QMetaObject &type)
{
    // Starting at methodOffset() leaves out what the base classes declare.
    for (int index = type.methodOffset(); index < type.methodCount(); ++index) {
        const QMetaMethod method = type.method(index);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        // The string form SIGNAL() makes: a code, then the signature.
        const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
        m_watched.push_back({QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(&object, signal.constData())});
    }
}

QStringList SignalLog::take()
{
    QStringList fired;
    for (Watched &watched : m_watched) {
        for (qsizetype emission = 0; emission < watched.spy->count(); ++emission)
            fired.append(watched.name);
        watched.spy->clear();
    }
    // Sorting drops the order between different signals, so comparisons do not depend on it.
    fired.sort();
    return fired;
}
