/*
 * Appends entries to one file and flushes after each. A failure while opening leaves m_file null,
 * which turns writeLine() into a no-op.
 */
#include "core/AppLogger.h"

#include "core/AppPaths.h"
#include "core/ErrorLines.h"

#include <QDebug>
#include <QDir>

#include <chrono>
#include <stdexcept>

AppLogger::AppLogger()
{
    try {
        const QString folder = AppPaths::applicationSupport() + QStringLiteral("/logs");
        if (!QDir(folder).exists() && !QDir().mkpath(folder))
            throw std::runtime_error(QStringLiteral("cannot create %1").arg(folder).toStdString());
        auto file = std::make_unique<QFile>(folder + QStringLiteral("/app.log"));
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            throw std::runtime_error(QStringLiteral("cannot open %1: %2")
                                         .arg(file->fileName(), file->errorString()).toStdString());
        // Stored only once it is open, so a non-null m_file stands for an open file.
        m_file = std::move(file);
        writeLine(QStringLiteral("Logger initialized"));
    } catch (const std::exception &error) {
        qCWarning(lumetraErrors).noquote() << "Failed to initialize logger: " + QString::fromUtf8(error.what());
    }
}

void AppLogger::writeLine(const QString &message, const QString &error, const QString &stackTrace)
{
    if (!m_file)
        return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    // QDateTime stops at milliseconds, so the rest travels separately: 5123456 microseconds become
    // 5123 ms and 456.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(micros / 1000);
    m_file->write(formatEntry(time, int(micros % 1000), message, error, stackTrace).toUtf8());
    // Leaves nothing in QFile's buffer that an abrupt end of the process would lose.
    m_file->flush();
}

QString AppLogger::formatEntry(const QDateTime &time, int microseconds, const QString &message,
                               const QString &error, const QString &stackTrace)
{
    QString entry = time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Three digits with leading zeros continue the milliseconds: ".123" and 7 give ".123007",
    // while 0 leaves ".123".
    if (microseconds != 0)
        entry += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    entry += u' ' + message;
    if (!error.isEmpty())
        entry += QStringLiteral(" | error: ") + error;
    // The trace starts on a line of its own, so one entry can span several lines.
    if (!stackTrace.isEmpty())
        entry += u'\n' + stackTrace;
    entry += u'\n';
    return entry;
}
