// The scenario loader on any bytes: it never faults; a refusal leaves the scenario as it was
// and names the source; an accepted scenario holds together (ids unique, every reference
// known, the timeline in time order), and loading the same text again gives the same result.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <QByteArray>
#include <QSet>
#include <QString>
#include "FuzzInput.h"
#include "Scenario.h"

using namespace AlarmSim;

namespace {

// Builds sets of known ids in dependency order: groups first, then hosts and other devices, and
// the timeline last, because each later check looks up ids gathered earlier.
void CheckConsistent(const Scenario& s)
{
    QSet<int64_t> setGroups;
    for (const GroupDef& g : s.listGroups) {
        FUZZ_CHECK(!setGroups.contains(g.llId), "repeated group %lld", static_cast<long long>(g.llId));
        setGroups.insert(g.llId);
    }
    // A second pass, since a group may be listed before its parent. Parent id 0 means no parent
    // and is not looked up.
    for (const GroupDef& g : s.listGroups)
        FUZZ_CHECK(g.llParentId == 0 || setGroups.contains(g.llParentId), "unknown parent group");

    // Hosts and other devices share this set, so an id used by one of each fails, and a happening
    // may refer to either.
    QSet<int64_t> setDevices;
    for (const HostDef& h : s.listHosts) {
        FUZZ_CHECK(h.llId > 0 && !setDevices.contains(h.llId), "host id %lld", static_cast<long long>(h.llId));
        setDevices.insert(h.llId);
        FUZZ_CHECK(h.llGroupId == 0 || setGroups.contains(h.llGroupId), "host in an unknown group");
        // Compares addresses: FindHost must return the element in listHosts itself, not an equal
        // copy.
        FUZZ_CHECK(s.FindHost(h.llId) == &h, "FindHost misses host %lld", static_cast<long long>(h.llId));
        // Declared inside the loop because zone numbers are unique only within a host; two hosts
        // may both have zone 1.
        QSet<int> setZones;
        for (const ZoneDef& z : h.listZones) {
            FUZZ_CHECK(z.nNumber > 0 && !setZones.contains(z.nNumber), "zone number %d", z.nNumber);
            setZones.insert(z.nNumber);
        }
        QSet<int> setSubs;
        for (const SubSystemDef& sub : h.listSubSystems) {
            FUZZ_CHECK(!setSubs.contains(sub.nNumber), "repeated subsystem %d", sub.nNumber);
            setSubs.insert(sub.nNumber);
            // Also new for each subsystem: two subsystems may share a zone, but one may not list
            // it twice.
            QSet<int> setIn;
            for (int nZone : sub.listZones) {
                FUZZ_CHECK(setZones.contains(nZone), "subsystem %d names unknown zone %d", sub.nNumber, nZone);
                FUZZ_CHECK(!setIn.contains(nZone), "subsystem %d repeats zone %d", sub.nNumber, nZone);
                setIn.insert(nZone);
            }
        }
        QSet<int> setOuts;
        for (const AlarmOutDef& o : h.listAlarmOuts) {
            FUZZ_CHECK(!setOuts.contains(o.nIndex), "repeated output %d", o.nIndex);
            setOuts.insert(o.nIndex);
        }
    }
    for (const DeviceDef& d : s.listDevices) {
        FUZZ_CHECK(d.llId > 0 && !setDevices.contains(d.llId), "device id %lld", static_cast<long long>(d.llId));
        setDevices.insert(d.llId);
        FUZZ_CHECK(d.nType != 15, "an alarm host among the other devices");
    }
    for (int i = 0; i < s.listTimeline.size(); ++i) {
        const Happening& h = s.listTimeline.at(i);
        // Equal times are allowed. The test for i == 0 comes first so that at(-1) is never
        // evaluated.
        FUZZ_CHECK(i == 0 || s.listTimeline.at(i - 1).nAtMs <= h.nAtMs, "timeline out of order at %d", i);
        FUZZ_CHECK(setDevices.contains(h.llHost), "happening for unknown device %lld", static_cast<long long>(h.llHost));
        FUZZ_CHECK(h.nWhat != 0, "happening of no kind");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const QByteArray json(reinterpret_cast<const char*>(pData), static_cast<int>(nSize));
    Scenario scenario;
    // Marks the target and the error text beforehand. A refusal that alters the scenario, or that
    // leaves the old error in place, then shows up below.
    scenario.strName = "untouched";
    scenario.listGroups.append(GroupDef{77, 0, "sentinel"});
    QString strError = "stale";
    const bool bLoaded = LoadScenarioJson(json, "fuzz.json", scenario, strError);
    if (!bLoaded) {
        FUZZ_CHECK(scenario.strName == "untouched" && scenario.listGroups.size() == 1
                       && scenario.listGroups.at(0).llId == 77 && scenario.listHosts.isEmpty()
                       && scenario.listTimeline.isEmpty(),
                   "a refused scenario changed what it was loaded into");
        // The prefix is 11 characters long, so a size above 11 means that some reason follows the
        // source name.
        FUZZ_CHECK(strError.startsWith("fuzz.json: ") && strError.size() > 11, "error \"%s\"", qPrintable(strError));
    } else {
        CheckConsistent(scenario);
    }

    // Starts from an empty scenario, unlike the first load. If an accepted text left the name
    // "untouched" in place, the names would differ here.
    Scenario again;
    QString strAgain;
    const bool bAgain = LoadScenarioJson(json, "fuzz.json", again, strAgain);
    // Error texts are compared only after a refusal; after a success strError may still hold
    // "stale".
    FUZZ_CHECK(bAgain == bLoaded && (bLoaded || strAgain == strError), "a second load differs");
    if (bLoaded)
        FUZZ_CHECK(again.listHosts.size() == scenario.listHosts.size() && again.listTimeline.size() == scenario.listTimeline.size()
                       && again.listDevices.size() == scenario.listDevices.size() && again.strName == scenario.strName,
                   "a second load differs");
    return 0;
}
