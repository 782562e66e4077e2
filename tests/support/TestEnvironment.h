#pragma once

#include <QString>
#include <QTemporaryDir>

// Points HOME and the XDG folders at a fresh temporary folder, so a test never touches the real
// home. Create it before the application object (see LUMETRA_TEST_MAIN).
class TestEnvironment
{
public:
    TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;
    QString home() const { return m_home.path(); }
    QString applicationSupport() const;
    QString documents() const;

private:
    QTemporaryDir m_home;
};

// QTEST_MAIN with a private home; `AppType` is QCoreApplication, QGuiApplication or similar.
#define LUMETRA_TEST_MAIN_WITH(TestClass, AppType)                                                        \
    int main(int argc, char *argv[])                                                                  \
    {                                                                                                 \
        TestEnvironment environment;                                                                  \
        AppType app(argc, argv);                                                                      \
        QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));                             \
        TestClass test;                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                    \
        return QTest::qExec(&test, argc, argv);                                                       \
    }

#define LUMETRA_TEST_MAIN(TestClass) LUMETRA_TEST_MAIN_WITH(TestClass, QGuiApplication)
