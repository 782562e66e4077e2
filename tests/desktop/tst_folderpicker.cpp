/*
 * Drives the folder picker through real key presses in a shown window and checks the path it
 * displays and the folder it finally returns. open() starts a coroutine that waits on the picker
 * and stores its result in m_answer, which the cases then poll. The helpers look items up by
 * object name afresh on each call, so they work only once the window exists. The cases share one
 * window, one engine and one folder tree under the home folder, so a case must put back what it
 * moves. The last, data-driven case calls the path reader directly, without the dialog.
 */
#include "core/Preferences.h"
#include "desktop/FolderPaths.h"
#include "desktop/QmlFolderPicker.h"
#include "support/TestEnvironment.h"
#include "ui/ThemeProvider.h"
#include "ui/ViewHolders.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <optional>

namespace {
// The outer optional stays empty until the picker answers; the inner one is empty when the user
// cancelled. Both pointers are used after the coroutine resumes, so what they point to must
// outlive it.
QCoro::Task<> pickInto(FolderPicker *picker, std::optional<std::optional<QString>> *answer)
{
    *answer = co_await picker->pickFolder();
}

// Popups live in the window's overlay, outside the QObject tree of the window.
QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    // Searches depth first, a parent before its children, so the first match wins when a name
    // occurs twice. The root must not be null.
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    return nullptr;
}
}

// The app's folder picker in a real window, driven from the keyboard as a user would.
class TestFolderPicker : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders below, which keep it

private:
    std::unique_ptr<ThemeProvider> m_theme; // the views take their colours from it
    ViewHolders m_viewHolders; // outlives the engine that reaches it
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QmlFolderPicker> m_picker;
    // Declared before m_picking, so it is destroyed after the task that writes into it.
    std::optional<std::optional<QString>> m_answer;
    std::optional<QCoro::Task<>> m_picking;
    // Folders are created and renamed under this path, so it must be a home the test may write to.
    const QString m_home = QDir::homePath();

    QQuickItem *item(const QString &objectName) { return findItem(m_window->contentItem(), objectName); }
    // The dialog itself is no item: reach it from one of its own.
    QObject *dialog()
    {
        // Climbs the QObject parents from the path field; gives null when that field is not found,
        // which cleanup() takes as no dialog open.
        for (QObject *object = item(QStringLiteral("folderPathField")); object; object = object->parent())
            if (object->objectName() == QLatin1String("folderPickerDialog"))
                return object;
        return nullptr;
    }
    QString shownPath()
    {
        QQuickItem *field = item(QStringLiteral("folderPathField"));
        return field ? field->property("text").toString() : QString();
    }

    QQuickItem *list() { return item(QStringLiteral("folderList")); }
    bool hasKeyboard(const QString &objectName)
    {
        QQuickItem *found = item(objectName);
        // Active focus needs an active window, which is why initTestCase() waits for activation
        // before any case runs.
        return found && found->hasActiveFocus();
    }

    // Opens the picker and waits until its folder list has the keyboard.
    bool open()
    {
        // Cleared before the new task starts, so that a value seen later belongs to this opening
        // and not to the case before.
        m_answer.reset();
        m_picking.emplace(pickInto(m_picker.get(), &m_answer));
        return QTest::qWaitFor([this] { return hasKeyboard(QStringLiteral("folderList")); });
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent to the window and not to an item, so the key goes wherever the focus is, as a real
        // one would.
        QTest::keyClick(m_window.get(), key, modifiers);
    }

    void type(const QString &text)
    {
        // One click per character. toLatin1() gives 0 for a character outside Latin-1, so the
        // text, and a home path typed with it, must stay within that set.
        for (const QChar character : text)
            QTest::keyClick(m_window.get(), character.toLatin1());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDir(m_home).mkpath(QStringLiteral("Music/Library/Album")));
        QVERIFY(QDir(m_home).mkpath(QStringLiteral("Music/Another Library")));
        // An empty file is enough: it only has to exist and not be a folder. It also shows that
        // files get no row, since Library is later expected to count one.
        QFile file(m_home + QStringLiteral("/Music/Library/song.mp3"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(800, 600);
        m_window->show();
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_theme = std::make_unique<ThemeProvider>(preferences);
        // The holder keeps a plain pointer to the theme, so it is filled in before the holders are
        // attached to the engine.
        m_viewHolders.theme = m_theme.get();
        ViewHolders::attach(m_engine, m_viewHolders);
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_picker = std::make_unique<QmlFolderPicker>(&m_engine);
    }

    void cleanup()
    {
        // A failed case leaves its dialog open: close it so the next case starts afresh.
        if (!m_answer && dialog())
            key(Qt::Key_Escape);
        // The answer arrives through the event loop after the key press, hence the retry. A case
        // that never opens the picker passes here on the answer left by an earlier one.
        QTRY_VERIFY(m_answer.has_value());
    }

    void walksDownAndOpensTheFolderShown()
    {
        QVERIFY(open());
        QCOMPARE(dialog()->property("title").toString(),
                 QStringLiteral("Choose your music folder"));
        QCOMPARE(shownPath(), m_home + QStringLiteral("/Music"));
        key(Qt::Key_Down); // rows sort "Another Library", "Library"
        key(Qt::Key_Return);
        QCOMPARE(shownPath(), m_home + QStringLiteral("/Music/Library"));
        // The folder's rows are read on a thread of the model's own.
        QTRY_COMPARE(list()->property("count").toInt(), 1);
        QTRY_COMPARE(list()->property("currentIndex").toInt(), 0); // Return opens the current row
        key(Qt::Key_Return);
        QCOMPARE(shownPath(), m_home + QStringLiteral("/Music/Library/Album"));
        key(Qt::Key_Backspace);
        QCOMPARE(shownPath(), m_home + QStringLiteral("/Music/Library"));
        key(Qt::Key_Backspace);
        QCOMPARE(shownPath(), m_home + QStringLiteral("/Music"));
        // Back up, the list points at the folder just left; a name's first letters find a row.
        QTRY_COMPARE(list()->property("currentIndex").toInt(), 1);
        // Back to row 0 first, so that only the typed letters can account for the move to row 1.
        key(Qt::Key_Home);
        type(QStringLiteral("li"));
        QCOMPARE(list()->property("currentIndex").toInt(), 1);
        key(Qt::Key_Return);
        QCOMPARE(shownPath(), m_home + QStringLiteral("/Music/Library"));
        // From the list: Cancel, then Open.
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QVERIFY(hasKeyboard(QStringLiteral("openButton")));
        key(Qt::Key_Space);
        // The button closes the dialog, but the waiting coroutine may resume later, so the answer
        // is polled for.
        QTRY_VERIFY(m_answer.has_value());
        QCOMPARE(*m_answer, std::optional<QString>(m_home + QStringLiteral("/Music/Library")));
    }

    void opensATypedPath()
    {
        QVERIFY(open());
        key(Qt::Key_L, Qt::ControlModifier);
        QVERIFY(hasKeyboard(QStringLiteral("folderPathField")));
        // The field is not cleared here: the typed text must replace the path shown there, or the
        // result would be a mix of both.
        type(QStringLiteral("~/Music/Another Library"));
        key(Qt::Key_Return);
        QCOMPARE(shownPath(), m_home + QStringLiteral("/Music/Another Library"));
        QVERIFY(hasKeyboard(QStringLiteral("folderList")));
        // Typed and opened at once, without Enter first.
        key(Qt::Key_L, Qt::ControlModifier);
        type(m_home + QStringLiteral("/Music/Library/Album"));
        // Raises the button's signal directly, leaving the keyboard in the path field with its
        // text not yet entered.
        QMetaObject::invokeMethod(item(QStringLiteral("openButton")), "clicked");
        QTRY_VERIFY(m_answer.has_value());
        QCOMPARE(*m_answer, std::optional<QString>(m_home + QStringLiteral("/Music/Library/Album")));
    }

    void aPathOfNoFolderIsRefusedAndCancelChoosesNothing()
    {
        QVERIFY(open());
        key(Qt::Key_L, Qt::ControlModifier);
        type(QStringLiteral("~/Music/Library/song.mp3"));
        key(Qt::Key_Return);
        QQuickItem *problem = item(QStringLiteral("folderProblem"));
        QVERIFY(problem->isVisible());
        QVERIFY(problem->property("text").toString().contains(QStringLiteral("song.mp3")));
        // Open must not get past the refused path either: no answer is given and the dialog stays
        // up.
        QMetaObject::invokeMethod(item(QStringLiteral("openButton")), "clicked");
        QVERIFY(!m_answer.has_value());
        QVERIFY(dialog()->property("visible").toBool());
        key(Qt::Key_Escape);
        QTRY_VERIFY(m_answer.has_value());
        // The outer optional is set and the inner one empty: answered, with no folder chosen.
        QCOMPARE(*m_answer, std::nullopt);
    }

    void startsAtHomeWithoutAMusicFolder()
    {
        QVERIFY(QDir(m_home).rename(QStringLiteral("Music"), QStringLiteral("Tunes")));
        const bool opened = open();
        const QString shown = shownPath();
        // Renamed back before the checks below, because a failing QVERIFY returns at once and the
        // later cases need the Music folder.
        QVERIFY(QDir(m_home).rename(QStringLiteral("Tunes"), QStringLiteral("Music")));
        QVERIFY(opened);
        QCOMPARE(shown, m_home);
        key(Qt::Key_Escape);
    }

    void readsTypedFoldersAsMeant_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folder"); // under home; empty: none
        QTest::newRow("home") << "~" << "";
        QTest::newRow("under home") << "~/Music/Library" << "/Music/Library";
        // The folder shown is Music under home, so "Library/Album" resolves to
        // "/Music/Library/Album".
        QTest::newRow("relative to the folder shown") << "Library/Album" << "/Music/Library/Album";
        QTest::newRow("dot-dot steps") << "Library/Album/../.." << "/Music";
        QTest::newRow("quoted, with blanks around") << "  '~/Music/Another Library'  " << "/Music/Another Library";
        QTest::newRow("a file manager's link") << "file://%1/Music/Another%20Library" << "/Music/Another Library";
        QTest::newRow("a file") << "~/Music/Library/song.mp3" << QString();
        QTest::newRow("nothing there") << "~/Music/Missing" << QString();
        QTest::newRow("empty") << "  " << QString();
    }

    void readsTypedFoldersAsMeant()
    {
        QFETCH(QString, typed);
        QFETCH(QString, folder);
        const QUrl shown = QUrl::fromLocalFile(m_home + QStringLiteral("/Music"));
        const QUrl found = FolderPaths().folderAt(typed.contains(u'%') ? typed.arg(m_home) : typed, shown);
        // A null folder expects no result at all, which isNull() tells apart from text that is
        // merely empty.
        const QString expected = folder.isNull() ? QString() : m_home + folder;
        QCOMPARE(found.toLocalFile(), expected);
    }
};

LUMETRA_TEST_MAIN(TestFolderPicker)
#include "tst_folderpicker.moc"
