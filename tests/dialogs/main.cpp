/*
 * Runs the registered suites under one QApplication and returns the sum of their failures.
 */
#include <QApplication>
#include <QScopedPointer>
#include <QtTest>
#include "DialogsFixture.h"

namespace DialogsTest {
QList<SuiteFactory>& Suites()
{
    // Built on the first call, so static registrars in other files can append in whatever order
    // they initialise.
    static QList<SuiteFactory> s_list;
    return s_list;
}
} // namespace DialogsTest

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int nFailed = 0;
    for (DialogsTest::SuiteFactory factory : DialogsTest::Suites()) {
        QScopedPointer<QObject> pSuite(factory());
        nFailed += QTest::qExec(pSuite.data(), argc, argv);
    }
    return nFailed;
}
