/*
 * Lets QML read application constants through a singleton named Constants; the properties are
 * CONSTANT and have no change signal, so their values must not vary while running.
 */
#pragma once

#include "core/Constants.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The application constants as the views see them.
class ConstantsObject : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Constants)
    QML_SINGLETON
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString storeRatingUrl READ storeRatingUrl CONSTANT)

public:
    using QObject::QObject;
    QString appName() const { return Constants::appName; }
    QString storeRatingUrl() const { return Constants::storeRatingUrl(); }
};
