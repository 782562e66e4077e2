/*
 * Shows a QML folder dialog and waits, without blocking, until the user closes it. The dialog is
 * built at run time from a line of QML, and a relay object merges its two closing signals into one
 * that the coroutine awaits. No engine, no dialog, a rejection or a folder that is not local all
 * give none.
 */
#include "platform/QmlFolderPicker.h"

#include "core/NextEmission.h"

#include <QCoroTask>
#include <QDebug>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>

namespace {
// Turns the dialog's accepted() and rejected() into one signal a coroutine can wait for.
class DialogClosed : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void closed();
};

QQuickWindow *applicationWindow()
{
    // The focused window is preferred as parent; without one, the first Quick window found will
    // do.
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return focused;
    for (auto *window : QGuiApplication::topLevelWindows())
        if (auto *quickWindow = qobject_cast<QQuickWindow *>(window))
            return quickWindow;
    return nullptr;
}
}

QCoro::Task<std::optional<QString>> QmlFolderPicker::pickFolder()
{
    if (!m_engine)
        co_return std::nullopt;
    QQmlComponent component(m_engine);
    component.setData("import QtQuick.Dialogs\nFolderDialog {}", QUrl());
    std::unique_ptr<QObject> dialog(component.create());
    if (!dialog) {
        qDebug().noquote() << QStringLiteral("Folder picker unavailable: ") + component.errorString();
        co_return std::nullopt;
    }
    dialog->setProperty("parentWindow", QVariant::fromValue(applicationWindow()));

    DialogClosed relay;
    // Connected by signal name because the dialog is known here only as a QObject.
    QObject::connect(dialog.get(), SIGNAL(accepted()), &relay, SIGNAL(closed()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), &relay, SIGNAL(closed()));
    QMetaObject::invokeMethod(dialog.get(), "open");
    NextEmission closed(&relay, &DialogClosed::closed);
    co_await closed;

    constexpr int accepted = 1;
    if (dialog->property("result").toInt() != accepted)
        co_return std::nullopt;
    const QUrl folder = dialog->property("selectedFolder").toUrl();
    // toLocalFile() would give an empty string for such a URL, which a caller could take for a
    // path.
    if (!folder.isLocalFile())
        co_return std::nullopt;
    co_return folder.toLocalFile();
}

#include "QmlFolderPicker.moc"
