/*
 * Reads a journal back through a named connection, either as entries by way of JournalReader or as
 * one number from plain SQL.
 */
#pragma once
// Small helpers shared by the journal suites.
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include "JournalEntry.h"
#include "JournalFilter.h"
#include "JournalReader.h"

namespace JournalTest {

// Every row the filter lets through, oldest first.
inline QList<AlarmHostClient::JournalEntry> Rows(const QString& strConnection,
                                                 const AlarmHostClient::JournalFilter& filter = AlarmHostClient::JournalFilter())
{
    QList<AlarmHostClient::JournalEntry> listRows;
    QString strError;
    // The false keeps Qt from opening the connection, so the caller must have it open already.
    AlarmHostClient::JournalReader(QSqlDatabase::database(strConnection, false))
        .Page(filter, 0, 0, 10000000, listRows, strError);
    std::reverse(listRows.begin(), listRows.end());
    return listRows;
}

// Gives -1 when the statement fails or yields no row; an SQL NULL comes out as 0.
inline qint64 Scalar(const QString& strConnection, const QString& strSql)
{
    QSqlQuery query(QSqlDatabase::database(strConnection, false));
    if (!query.exec(strSql) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

} // namespace JournalTest
