#pragma once

#include <QGuiApplication>
#include <QString>

#include <exception>
#include <functional>

// The guards that keep any failure from ending the process. Each writes what it caught to the log
// under its own label and lets the run go on. The toolkit's warnings reach the log through
// ConsoleRouting, under toolkitLabel.
namespace ErrorGuards {
inline const QString uncaughtLabel = QStringLiteral("Uncaught zone error");
inline const QString toolkitLabel = QStringLiteral("Toolkit error");
inline const QString platformLabel = QStringLiteral("Platform callback error");

QString describe(const std::exception_ptr &error);
QString currentStackTrace();

// Logs an error that escaped an operation, a coroutine or an event handler.
void reportUncaught(const std::exception_ptr &error);
// Runs a callback from a platform layer; what escapes it is logged and counts as handled.
void runPlatformCallback(const std::function<void()> &callback);
// Logs exceptions that would otherwise end the process (std::terminate).
void installTerminateHook();
}

// The application object: exceptions thrown from event handlers stop here.
class GuardedApplication : public QGuiApplication
{
public:
    using QGuiApplication::QGuiApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
