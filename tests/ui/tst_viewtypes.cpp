#include "support/TestEnvironment.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

// Every view of the module compiles with each type it names resolved: a view that names a renamed
// or misspelt type, even inside a component made only on demand, fails here and not silently at run
// time. Nothing is made, so no holder is needed.
class TestViewTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewsResolveTheirTypes_data()
    {
        QTest::addColumn<QString>("file");
        const QString views = QStringLiteral(":/Lumetra/qml/");
        QVERIFY(QFile::exists(views + QStringLiteral("MyWindowsApp.qml")));
        QDirIterator files(views, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QTest::newRow(qPrintable(file.mid(views.size()))) << file;
        }
    }
    void viewsResolveTheirTypes()
    {
        QFETCH(QString, file);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        QFile source(file);
        QVERIFY(source.open(QIODevice::ReadOnly));
        if (source.readLine().startsWith("pragma Singleton")) {
            // A singleton cannot be a component of its own: a document that names it compiles it.
            const QString type = QFileInfo(file).baseName();
            component.setData(QStringLiteral("import QtQml\nimport Lumetra\nQtObject { readonly property var used: %1 }").arg(type).toUtf8(),
                              QUrl(QStringLiteral("qrc:/uses%1.qml").arg(type)));
        } else {
            component.loadUrl(QUrl(QStringLiteral("qrc") + file));
        }
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }
};

LUMETRA_TEST_MAIN(TestViewTypes)
#include "tst_viewtypes.moc"
