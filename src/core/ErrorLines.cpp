#include "core/ErrorLines.h"

#include <QStringList>

Q_LOGGING_CATEGORY(lumetraErrors, "lumetra.errors")
Q_LOGGING_CATEGORY(lumetraGuards, "lumetra.guards")

namespace {
// Neither a label, nor an error text, nor a stack trace holds it.
constexpr QChar kSeparator(0x1F);
}

QString GuardEntry::toMessage() const
{
    return label + kSeparator + error + kSeparator + stackTrace;
}

GuardEntry GuardEntry::fromMessage(const QString &message)
{
    const QStringList fields = message.split(kSeparator);
    return {fields.value(0), fields.value(1), fields.mid(2).join(kSeparator)};
}
