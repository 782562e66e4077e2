#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The views of the QML module by their file, for places that load a view by name: a view that is
// not part of this build gives an empty link, and its place stays empty.
class ViewFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // `relativePath` under the module's qml folder, as "dialogs/TimerDialog.qml".
    Q_INVOKABLE static QUrl find(const QString &relativePath);
};
