// The site protocol's payload decoder on any bytes, as the network may send them. The first byte
// picks the record; the rest is the payload. It never faults; a refusal names a fault and leaves
// the record as it was; an accepted record holds only what may reach the page (names without
// control characters, numbers in range), and written out again it reads back the same. What is
// accepted is then applied to a mirror of one small host, which must stay consistent.
#include <cstdint>
#include <QByteArray>
#include <QString>
#include "FuzzInput.h"
#include "SiteMirror.h"
#include "SitePayload.h"

using namespace AlarmSite;

namespace {

bool NameOk(const QString& strName)
{
    for (const QChar ch : strName) {
        const ushort u = ch.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069))
            return false;
    }
    return strName.size() <= SitePayload::MAX_NAME;
}

// A mirror that knows host 7 with zones 1 to 4, of epoch "e".
SiteMirror& Mirror()
{
    static SiteMirror* s_pMirror = []() {
        auto* pMirror = new SiteMirror;
        QString strFault;
        SiteMirror::Events events;
        SiteStatus status;
        status.bOnline = true;
        status.strEpoch = QStringLiteral("e");
        pMirror->ApplyStatus(status, events, strFault);
        SiteRegistry registry;
        registry.strEpoch = QStringLiteral("e");
        registry.vecDevices = {7};
        pMirror->ApplyRegistry(registry, strFault);
        SiteDevice device;
        device.llId = 7;
        device.nType = 15;
        for (int i = 1; i <= 4; ++i)
            device.listZones.append(SiteChannel{i, QStringLiteral("z")});
        pMirror->ApplyDevice(7, device, strFault);
        SiteHostState state;
        state.strEpoch = QStringLiteral("e");
        state.bReady = true;
        state.bOnline = true;
        pMirror->ApplyState(7, state, events, strFault);
        pMirror->SetLinkUp(true, events);
        return pMirror;
    }();
    return *s_pMirror;
}

template <typename Record>
bool ReadChecked(const QByteArray& payload, Record& record)
{
    QString strFault;
    const bool bRead = SitePayload::Read(payload, record, strFault);
    FUZZ_CHECK(bRead || !strFault.isEmpty(), "a refusal without a fault");
    return bRead;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0)
        return 0;
    const QByteArray payload(reinterpret_cast<const char*>(pData + 1), static_cast<int>(nSize - 1));
    QString strFault;
    SiteMirror::Events events;
    switch (pData[0] % 5) {
    case 0: {
        SiteDevice device;
        device.strName = QStringLiteral("sentinel");
        if (!ReadChecked(payload, device)) {
            FUZZ_CHECK(device.strName == QStringLiteral("sentinel"), "a refused device changed the record");
            break;
        }
        FUZZ_CHECK(NameOk(device.strName) && NameOk(device.strModel), "a name that may not reach the page");
        for (const SiteChannel& zone : device.listZones)
            FUZZ_CHECK(NameOk(zone.strName) && zone.nNumber >= 1 && zone.nNumber <= 65535, "zone %d", zone.nNumber);
        SiteDevice again;
        FUZZ_CHECK(ReadChecked(SitePayload::Write(device), again) && again.strName == device.strName
                       && again.listZones.size() == device.listZones.size() && again.llId == device.llId,
                   "a device does not read back");
        break;
    }
    case 1: {
        SiteHostState state;
        if (!ReadChecked(payload, state))
            break;
        SiteHostState again;
        FUZZ_CHECK(ReadChecked(SitePayload::Write(state), again) && again.vecZones == state.vecZones
                       && again.listSubSystems.size() == state.listSubSystems.size() && again.llSeq == state.llSeq,
                   "a snapshot does not read back");
        Mirror().ApplyState(7, state, events, strFault);
        break;
    }
    case 2: {
        SiteEvent event;
        if (!ReadChecked(payload, event))
            break;
        FUZZ_CHECK(event.bHasKind || event.bHasOutput, "an event of nothing");
        SiteEvent again;
        FUZZ_CHECK(ReadChecked(SitePayload::Write(event), again) && again.llSeq == event.llSeq
                       && again.param.strCode == event.param.strCode && again.param.nArg1 == event.param.nArg1,
                   "an event does not read back");
        const bool bApplied = Mirror().ApplyEvent(7, event, events, strFault);
        FUZZ_CHECK(bApplied || !strFault.isEmpty(), "a refused event without a fault");
        for (const auto& param : events)
            FUZZ_CHECK(param.strCode.compare(0, 1, "7") == 0, "an event for another host reached the page");
        break;
    }
    case 3: {
        SiteCommand command;
        if (!ReadChecked(payload, command))
            break;
        SiteCommand again;
        FUZZ_CHECK(ReadChecked(SitePayload::Write(command), again) && again.strOp == command.strOp
                       && again.nSubSystem == command.nSubSystem && again.strCode == command.strCode,
                   "a command does not read back");
        break;
    }
    default: {
        SiteRegistry registry;
        SiteStatus status;
        int nResult = 0;
        ReadChecked(payload, registry);
        ReadChecked(payload, status);
        SitePayload::ReadResult(payload, nResult, strFault);
        break;
    }
    }
    // Whatever came, the mirror answers for its host and knows no other.
    int nState = 0;
    FUZZ_CHECK(Mirror().QueryZoneState(7, 9, nState) == -1, "a zone the host does not have");
    FUZZ_CHECK(!Mirror().IsKnownHost(8), "a host the registry does not list");
    return 0;
}
