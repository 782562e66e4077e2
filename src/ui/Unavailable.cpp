/*
 * Keeps a control's accessible description in step with its enabled state and with the reason set
 * on it: a change of either runs the same rewrite.
 */
#include "ui/Unavailable.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>

// The cast gives null for an attachee that is no QQuickItem; its reason is stored but never
// described.
Unavailable::Unavailable(QObject *attachee) : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    if (m_item)
        connect(m_item, &QQuickItem::enabledChanged, this, &Unavailable::describe);
}

void Unavailable::setReason(const QString &reason)
{
    if (reason == m_reason)
        return;
    m_reason = reason;
    describe();
    Q_EMIT reasonChanged();
}

void Unavailable::describe() const
{
    if (!m_item)
        return;
    // Written through the item's own QML context, where the attached type `Accessible` is known.
    QQmlProperty description(m_item, QStringLiteral("Accessible.description"), qmlContext(m_item));
    description.write(m_item->isEnabled() ? QString() : m_reason);
}
