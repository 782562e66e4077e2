#pragma once

#include <QMetaObject>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <vector>

// Every signal one class declares, as an object emits them: a test sees which of them an
// operation fired and how often.
class SignalLog
{
public:
    // The signals declared by `type` itself, which `object` is or derives from.
    SignalLog(const QObject &object, const QMetaObject &type);

    // The names of the signals fired since the last take, once per emission, sorted.
    QStringList take();

private:
    struct Watched
    {
        QString name;
        std::unique_ptr<QSignalSpy> spy;
    };
    std::vector<Watched> m_watched;
};
