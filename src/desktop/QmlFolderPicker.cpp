/*
 * Runs a QML dialog as a coroutine: it builds the dialog over an application window, opens it,
 * suspends until it closes and then reads the outcome from its properties. The dialog, its
 * component and the signal relay live in the coroutine frame, so they last through the wait. No
 * engine, no window, a failed load, a cancel and a folder that is not local all come back as
 * nullopt.
 */
#include "desktop/QmlFolderPicker.h"

#include "core/ErrorLines.h"
#include "core/NextEmission.h"

#include <QCoroTask>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

namespace {
// Turns the dialog's accepted() and rejected() into one signal a coroutine can wait for.
class DialogClosed : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void closed();
};

// Prefers the focused window, then the first Qt Quick window among the top-level ones; null when
// there is none.
QQuickWindow *applicationWindow()
{
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return focused;
    for (auto *window : QGuiApplication::topLevelWindows())
        if (auto *quickWindow = qobject_cast<QQuickWindow *>(window))
            return quickWindow;
    return nullptr;
}

QUrl startFolder()
{
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    const bool hasMusic = !music.isEmpty() && QFileInfo(music).isDir();
    return QUrl::fromLocalFile(hasMusic ? music : QDir::homePath());
}
}

QCoro::Task<std::optional<QString>> QmlFolderPicker::pickFolder()
{
    QQuickWindow *window = applicationWindow();
    if (!m_engine || !window)
        co_return std::nullopt;
    QQmlComponent component(m_engine);
    component.setData("import Lumetra\nFolderPickerDialog {}", QUrl());
    // Qt 6.4 crashes creating a component that failed to load.
    std::unique_ptr<QObject> dialog(
        component.isReady() ? component.createWithInitialProperties(
                                  {{QStringLiteral("parent"), QVariant::fromValue(window->contentItem())},
                                   {QStringLiteral("folder"), startFolder()}})
                            : nullptr);
    if (!dialog) {
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Folder picker unavailable: ") + component.errorString();
        co_return std::nullopt;
    }

    DialogClosed relay;
    // The dialog's type exists only in QML, so its signals are looked up by name at run time
    // rather than checked by the compiler.
    QObject::connect(dialog.get(), SIGNAL(accepted()), &relay, SIGNAL(closed()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), &relay, SIGNAL(closed()));
    // Made before open() runs, so the wait is prepared before the dialog can close.
    NextEmission closed(&relay, &DialogClosed::closed);
    QMetaObject::invokeMethod(dialog.get(), "open");
    co_await closed;

    constexpr int accepted = 1;
    // Both signals end the same wait, so the result tells them apart. A missing property reads as
    // 0 and counts as a cancel.
    if (dialog->property("result").toInt() != accepted)
        co_return std::nullopt;
    const QUrl folder = dialog->property("chosenFolder").toUrl();
    if (!folder.isLocalFile())
        co_return std::nullopt;
    co_return folder.toLocalFile();
}

#include "QmlFolderPicker.moc"
