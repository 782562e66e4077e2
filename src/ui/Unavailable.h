#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// `Unavailable.reason` on a control: while the control is disabled, the reason is its accessible
// description and is heard with its name, because Qt 6.4 does not tell AT-SPI that a control is
// disabled. The description is empty while the control is enabled, also when a parent disables it.
class Unavailable : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Unavailable is an attached property")
    QML_ATTACHED(Unavailable)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY reasonChanged)

public:
    explicit Unavailable(QObject *attachee);
    static Unavailable *qmlAttachedProperties(QObject *attachee) { return new Unavailable(attachee); }

    const QString &reason() const { return m_reason; }
    void setReason(const QString &reason);

Q_SIGNALS:
    void reasonChanged();

private:
    void describe() const;

    QQuickItem *const m_item;
    QString m_reason;
};
