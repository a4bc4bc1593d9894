#include <QtTest>
#include "JournalLocation.h"

using namespace AlarmHostClient;

// Journal URLs as libpq reads them: every parameter passed on, the password never shown.
class tst_JournalLocation : public QObject
{
    Q_OBJECT

private slots:
    void urls_pass_libpq_parameters_on_data();
    void urls_pass_libpq_parameters_on();
    void bad_urls_never_show_the_password_data();
    void bad_urls_never_show_the_password();
};

void tst_JournalLocation::urls_pass_libpq_parameters_on_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("options");   // what the driver is given besides user, password, database
    QTest::addColumn<QString>("shown");
    QTest::newRow("host and port") << "postgresql://ah:secret@db1:5433/alarms"
                                   << "host='db1';port='5433';connect_timeout='10'" << "postgresql://ah@db1:5433/alarms";
    QTest::newRow("TLS required, own timeout, name")
        << "postgresql://db1/alarms?sslmode=verify-full&connect_timeout=3&application_name=console%201"
        << "host='db1';sslmode='verify-full';connect_timeout='3';application_name='console 1'"
        << "postgresql://db1/alarms?sslmode=verify-full&connect_timeout=3&application_name=console%201";
    QTest::newRow("several hosts, the writable one")
        << "postgresql://db1:5432,db2:5433/alarms?target_session_attrs=read-write"
        << "host='db1,db2';port='5432,5433';target_session_attrs='read-write';connect_timeout='10'"
        << "postgresql://db1:5432,db2:5433/alarms?target_session_attrs=read-write";
    QTest::newRow("socket host in the authority") << "postgresql://%2Fvar%2Frun%2Fpostgresql/alarms"
                                                  << "host='/var/run/postgresql';connect_timeout='10'"
                                                  << "postgresql://%2Fvar%2Frun%2Fpostgresql/alarms";
    QTest::newRow("socket host in the query") << "postgresql://ah@/alarms?host=/tmp/pg"
                                              << "host='/tmp/pg';connect_timeout='10'" << "postgresql://ah@/alarms?host=/tmp/pg";
    QTest::newRow("password in the query") << "postgresql://db1/alarms?password=secret&sslmode=require"
                                           << "host='db1';sslmode='require';connect_timeout='10'"
                                           << "postgresql://db1/alarms?password=...&sslmode=require";
    QTest::newRow("quote in a value") << "postgresql://db1/alarms?application_name=o'brien"
                                      << "host='db1';application_name='o\\'brien';connect_timeout='10'"
                                      << "postgresql://db1/alarms?application_name=o'brien";
}

void tst_JournalLocation::urls_pass_libpq_parameters_on()
{
    QFETCH(QString, url);
    QFETCH(QString, options);
    QFETCH(QString, shown);
    JournalLocation location;
    QString strError;
    QVERIFY2(JournalLocation::Parse(url, location, strError), qPrintable(strError));
    QVERIFY(location.IsServer());
    QCOMPARE(location.ConnectOptions(), options);
    QCOMPARE(location.DisplayName(), shown);
    QVERIFY(!location.DisplayName().contains(QLatin1String("secret")));
}

void tst_JournalLocation::bad_urls_never_show_the_password_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("reason");
    QTest::newRow("typo in the port") << "postgresql://ah:secret@db1:54x2/alarms" << "is not a port number";
    QTest::newRow("port 0") << "postgresql://ah:secret@db1:0/alarms" << "port 0 is not a port number";
    QTest::newRow("port too large") << "postgresql://ah:secret@db1:99999/alarms" << "port 99999 is not a port number";
    QTest::newRow("port 0 in the query") << "postgresql://ah:secret@db1/alarms?port=0" << "port 0 is not a port number";
    QTest::newRow("NUL in the database") << "postgresql://ah:secret@db1/al%00arms" << "NUL byte";
    QTest::newRow("NUL in the password") << "postgresql://ah:sec%00ret@db1/alarms" << "NUL byte";
    QTest::newRow("unknown parameter") << "postgresql://ah:secret@db1/alarms?colour=red" << "unknown parameter colour";
    QTest::newRow("no database") << "postgresql://ah:secret@db1" << "must name one database";
    QTest::newRow("query password, bad port") << "postgresql://db1:x/alarms?password=secret" << "is not a port number";
}

void tst_JournalLocation::bad_urls_never_show_the_password()
{
    QFETCH(QString, url);
    QFETCH(QString, reason);
    JournalLocation location;
    QString strError;
    QVERIFY(!JournalLocation::Parse(url, location, strError));
    QVERIFY2(strError.contains(reason), qPrintable(strError));
    QVERIFY2(!strError.contains(QLatin1String("secret")) && !strError.contains(QLatin1String("sec%00ret")), qPrintable(strError));
}

QTEST_MAIN(tst_JournalLocation)
#include "tst_JournalLocation.moc"
