/*
 * Puts its own Qt message handler in front of the previous one, keeps debug messages and passes
 * messages of every type on; the destructor puts the old handler back.
 */
#include "support/ConsoleCapture.h"

#include <algorithm>

namespace {
// A Qt handler is a plain function, so it finds the one recording capture through this pointer.
ConsoleCapture *active = nullptr;
QtMessageHandler passOn = nullptr;
}

ConsoleCapture::ConsoleCapture()
{
    active = this;
    m_previous = qInstallMessageHandler(record);
    passOn = m_previous;
}

ConsoleCapture::~ConsoleCapture()
{
    qInstallMessageHandler(m_previous);
    active = nullptr;
}

qsizetype ConsoleCapture::countStartingWith(const QString &prefix) const
{
    return std::count_if(m_lines.cbegin(), m_lines.cend(), [&prefix](const QString &line) {
        return line.startsWith(prefix);
    });
}

void ConsoleCapture::record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (active && type == QtDebugMsg)
        active->m_lines.append(message);
    if (passOn)
        passOn(type, context, message);
}
