/*
 * Picks the store by location: PostgreSQL for a server, which ignores strConnection, otherwise
 * SQLite on the Qt SQL connection of that name.
 */
#include "JournalStore.h"
#include "JournalLocation.h"
#include "JournalPgStore.h"
#include "JournalSqliteStore.h"

namespace AlarmHostClient {

std::unique_ptr<JournalStore> JournalStore::Make(const JournalLocation& location, const QString& strConnection)
{
    if (location.IsServer())
        return std::make_unique<JournalPgStore>(location);
    return std::make_unique<JournalSqliteStore>(strConnection);
}

} // namespace AlarmHostClient
