/*
 * Turns one device event at a time into a journal row and reports whether it opened or closed an
 * alarm. Decode splits the event's resource code into host and zone, looks the names up in the
 * directory, and lets the event kind decide what the numeric arguments mean. Status changes are
 * compared with the remembered host and zone states and the set of open alarms, so events must be
 * decoded once each and in the order they happened. Wording goes through small text caches. There
 * is no locking here, so calls on one decoder must not overlap.
 */
#include "JournalEventDecoder.h"
#include <QStringList>
#include "JournalNameDirectory.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"

namespace AlarmHostClient {

namespace {

qint64 HostOf(const std::string& strCode)
{
    return AlarmHostUI::ResourceCode::Read(strCode).llDeviceId;
}

} // namespace

QString JournalEventDecoder::StateText(int nState, bool bHost)
{
    // A host's 0, 1 and 2 are plain values, not bits. Other host values fall through to the bit
    // table below.
    if (bHost) {
        switch (nState) {
        case 0: return tr("offline");
        case 1: return tr("armed");
        case 2: return tr("disarmed");
        default: break;
        }
    }
    // A negative value means there is no state, so it gives no words. It has to be caught before
    // the bit tests, where -1 would match every bit.
    if (nState < 0)
        return QString();
    if (nState == 0)
        return tr("no state");
    // The order of the table is the order of the words in the result. The words are only marked
    // for translation here; tr() runs when a bit matches.
    static const struct { int nBit; const char* pWord; } s_arrWords[] = {
        {AlarmHostUI::STATE_ARM, QT_TR_NOOP("armed")}, {AlarmHostUI::STATE_DISARM, QT_TR_NOOP("disarmed")},
        {AlarmHostUI::STATE_SUBSYSTEM_ARM, QT_TR_NOOP("armed")}, {AlarmHostUI::STATE_SUBSYSTEM_DISARM, QT_TR_NOOP("disarmed")},
        {AlarmHostUI::STATE_SUBSYSTEM_PART_ARM, QT_TR_NOOP("partly armed")}, {AlarmHostUI::STATE_ALARM, QT_TR_NOOP("in alarm")},
        {AlarmHostUI::STATE_BYPASS, QT_TR_NOOP("bypassed")}, {AlarmHostUI::STATE_ISOLATE, QT_TR_NOOP("isolated")},
        {AlarmHostUI::STATE_NORMAL, QT_TR_NOOP("normal")}};
    QStringList listWords;
    int nKnown = 0;
    for (const auto& word : s_arrWords) {
        nKnown |= word.nBit;
        if (nState & word.nBit)
            listWords.append(tr(word.pWord));
    }
    // Bits that the table does not cover are kept as one hex word, so nothing the device reported
    // gets lost: a leftover of 4096 is shown as 0x1000.
    if (nState & ~nKnown)
        listWords.append(QStringLiteral("0x%1").arg(nState & ~nKnown, 0, 16));
    return listWords.join(QStringLiteral(", "));
}

QString JournalEventDecoder::OperationText(int nOperation)
{
    switch (nOperation) {
    case AlarmHostUI::OP_ARM: return tr("arm");
    case AlarmHostUI::OP_DISARM: return tr("disarm");
    case AlarmHostUI::OP_BYPASS: return tr("bypass");
    case AlarmHostUI::OP_CANCEL_ALARM: return tr("cancel alarm");
    case AlarmHostUI::OP_NORMAL: return tr("normal");
    case AlarmHostUI::OP_ISOLATE: return tr("isolate");
    case AlarmHostUI::OP_FORCE_ARM: return tr("force arm");
    case AlarmHostUI::OP_OPEN_ALARM: return tr("alarm bell on");
    case AlarmHostUI::OP_CLOSE_ALARM: return tr("alarm bell off");
    default: return tr("operation %1").arg(nOperation);
    }
}

QString JournalEventDecoder::ResultText(int nResult)
{
    // Zero and positive results count as success; -1 gives "failed (result -1)".
    return nResult >= 0 ? tr("succeeded") : tr("failed (result %1)").arg(nResult);
}

QString JournalEventDecoder::ZoneLabel(int nZone, const QString& strName)
{
    // The name is filled in last, so a percent sign followed by a digit in a zone name is not
    // taken for a placeholder.
    return strName.isEmpty() ? tr("Zone %1").arg(nZone) : tr("Zone %1 \"%2\"").arg(nZone).arg(strName);
}

QString JournalEventDecoder::AlarmLabel(int nZone, const QString& strZoneName)
{
    // A lost link is kept as an alarm with zone -1, which is why a negative zone stands for the
    // link here.
    return nZone >= 0 ? ZoneLabel(nZone, strZoneName) : tr("link to the host lost");
}

QString JournalEventDecoder::SubSystemLabel(int nSubSystem, const QString& strName)
{
    return strName.isEmpty() ? tr("Subsystem %1").arg(nSubSystem) : tr("Subsystem %1 \"%2\"").arg(nSubSystem).arg(strName);
}

JournalEntry JournalEventDecoder::Notification(const QString& strText, qint64 llTimeMs)
{
    JournalEntry entry;
    entry.llTimeMs = llTimeMs;
    entry.nKind = JOURNAL_KIND_NOTIFICATION;
    entry.strText = strText;
    return entry;
}

JournalEntry JournalEventDecoder::Acknowledgement(const JournalEntry& alarm, const QString& strOperator,
                                                  const QString& strComment, qint64 llTimeMs)
{
    // Starting from a copy keeps the alarm's console, host, zone and subsystem, so the new row can
    // be found by the same filters. What belonged to the alarm's own event is reset below.
    JournalEntry entry = alarm;
    // With id 0 this counts as a row not yet written, rather than as the alarm row itself.
    entry.llId = 0;
    entry.llTimeMs = llTimeMs;
    entry.nKind = JOURNAL_KIND_ALARM;
    entry.nEvent = -1;
    entry.nState = -1;
    entry.strState.clear();
    entry.strText = tr("Alarm acknowledged by %1: %2").arg(strOperator, AlarmLabel(alarm.nZone, alarm.strZoneName));
    if (!strComment.isEmpty())
        entry.strText += tr(" (comment: %1)").arg(strComment);
    return entry;
}

// Returns a reference into the hash. Callers copy it or use it at once, since a later insert may
// move the entry.
const QString& JournalEventDecoder::CachedStateText(int nState, bool bHost)
{
    // The state's 32 bits as they are (a negative one must not be shifted), and the host flag.
    const qint64 llKey = (static_cast<qint64>(static_cast<quint32>(nState)) << 1) | (bHost ? 1 : 0);
    auto it = m_hashStateTexts.find(llKey);
    if (it == m_hashStateTexts.end())
        it = m_hashStateTexts.insert(llKey, StateText(nState, bHost));
    return it.value();
}

const QString& JournalEventDecoder::CachedZoneText(qint64 llHost, int nZone, const QString& strZoneName, int nState, Alarm_e nAlarm)
{
    // The two low bits hold the alarm value (0 to 2) and the state sits above them: state 5 with a
    // raise gives 5 * 4 + 1 = 21. The same state can therefore have a raise, a clear and a plain
    // line side by side.
    const qint64 llStateKey = (static_cast<qint64>(static_cast<quint32>(nState)) << 2) | nAlarm;
    // The zone's name is not part of the key. Decode empties this cache when it is given another
    // directory object.
    const QPair<QPair<qint64, int>, qint64> key(qMakePair(llHost, nZone), llStateKey);
    auto it = m_hashZoneTexts.find(key);
    if (it != m_hashZoneTexts.end())
        return it.value();
    const QString strZone = ZoneLabel(nZone, strZoneName);
    // Holding this reference is fine here because the insert below goes into a different hash.
    const QString& strState = CachedStateText(nState, false);
    QString strText;
    // The line of a raise leaves the state out; the row still carries it in strState.
    if (nAlarm == ALARM_RAISED)
        strText = tr("Alarm: %1").arg(strZone);
    else if (nAlarm == ALARM_CLEARED)
        strText = tr("Alarm cleared: %1 (%2)").arg(strZone, strState);
    else
        strText = tr("%1: %2").arg(strZone, strState);
    return m_hashZoneTexts.insert(key, strText).value();
}

// Fills the fields common to all events first, then lets each case read the arguments in its own
// way. Only a status change can set nAlarm to something other than ALARM_NONE, and it updates the
// remembered states and open alarms as it does so.
JournalEntry JournalEventDecoder::Decode(const DeviceFuncLogical::IAlarmHostObserver::Param& param, qint64 llTimeMs,
                                         const JournalNameDirectory& names, Alarm_e& nAlarm)
{
    using namespace DeviceFuncLogical;
    nAlarm = ALARM_NONE;
    // Cached zone lines contain names from one directory, so they are dropped when another one is
    // passed. The state texts hold no names and stay.
    if (m_pCachedNames != &names) {
        m_hashZoneTexts.clear();
        m_pCachedNames = &names;
    }
    JournalEntry entry;
    entry.llTimeMs = llTimeMs;
    entry.nEvent = static_cast<int>(param.nKind);
    const AlarmHostUI::CodeParts parts = AlarmHostUI::ResourceCode::Read(param.strCode);
    entry.llHostId = parts.llDeviceId;
    entry.strHostName = names.HostName(entry.llHostId);
    // Sets the zone and the subsystem it belongs to. A zone without a subsystem gives a negative
    // number, and the subsystem name is then left empty.
    auto fnZone = [&](int nZone) {
        entry.nZone = nZone;
        entry.strZoneName = names.ZoneName(entry.llHostId, nZone);
        entry.nSubSystem = names.SubSystemOfZone(entry.llHostId, nZone);
        entry.strSubSystemName = entry.nSubSystem >= 0 ? names.SubSystemName(entry.llHostId, entry.nSubSystem) : QString();
    };
    auto fnSubSystem = [&](int nSubSystem) {
        entry.nSubSystem = nSubSystem;
        entry.strSubSystemName = names.SubSystemName(entry.llHostId, nSubSystem);
    };
    // A command result is tied to a zone only if the code carries a zone number above 0. The
    // status branch below does not use this test.
    const bool bZoneCode = parts.bHasZone && parts.nZoneNo > 0;

    switch (param.nKind) {
    case EVT_SET_HOST_STATUS: {
        entry.nKind = JOURNAL_KIND_COMMAND;
        entry.nState = param.nArg1;
        entry.strState = ResultText(param.nArg1);
        const QString strWhat = OperationText(param.nArg2);
        // A zone command whose code names no usable zone is written as a host row.
        if (param.nArg3 == AlarmHostUI::TARGET_ZONE && bZoneCode) {
            fnZone(parts.nZoneNo);
            // Passing all values in one arg() call replaces them in a single pass, so a "%2"
            // inside a zone name stays as text.
            entry.strText = tr("%1: %2 %3").arg(ZoneLabel(entry.nZone, entry.strZoneName), strWhat, entry.strState);
        } else {
            entry.strText = tr("Host: %1 %2").arg(strWhat, entry.strState);
        }
        break;
    }
    case EVT_CHANGE_STATUS: {
        entry.nState = param.nArg1;
        // nArg2 of 1 marks a host's own status; other values are taken as a zone's.
        if (param.nArg2 == 1) {
            entry.llHostId = HostOf(param.strCode);
            entry.strState = StateText(param.nArg1, true);
            // The previous state must be read before the insert below overwrites it. A host not
            // seen before does not count as having been offline.
            const auto it = m_hashHostStates.constFind(entry.llHostId);
            const bool bWasOffline = it != m_hashHostStates.constEnd() && it.value() == 0;
            m_hashHostStates.insert(entry.llHostId, param.nArg1);
            // A lost link is an alarm of its own (of the host, no zone) until the host is back.
            const QPair<qint64, int> link(entry.llHostId, -1);
            if (param.nArg1 == 0) {
                entry.nKind = JOURNAL_KIND_LINK;
                entry.strText = tr("Host offline");
                // A repeated offline report still gets a row, but raises no second alarm.
                if (!m_setOpenAlarms.contains(link)) {
                    m_setOpenAlarms.insert(link);
                    nAlarm = ALARM_RAISED;
                }
            } else if (bWasOffline || m_setOpenAlarms.contains(link)) {
                // The open link alarm counts as well as the remembered state, because the states
                // start empty while open alarms may have been set from the journal. With (7, -1)
                // open, a first state of 1 for host 7 gives "Host online: armed" and clears the
                // alarm.
                entry.nKind = JOURNAL_KIND_LINK;
                entry.strText = tr("Host online: %1").arg(entry.strState);
                if (m_setOpenAlarms.remove(link))
                    nAlarm = ALARM_CLEARED;
            } else {
                entry.nKind = JOURNAL_KIND_ARMING;
                entry.strText = tr("Host %1").arg(entry.strState);
            }
            break;
        }
        // A code without a zone is filed under zone 0, not -1, so that it cannot touch the host's
        // link alarm.
        fnZone(parts.bHasZone ? parts.nZoneNo : 0);
        entry.strState = CachedStateText(param.nArg1, false);
        const QPair<qint64, int> key(entry.llHostId, entry.nZone);
        auto itBefore = m_hashZoneStates.find(key);
        if (itBefore == m_hashZoneStates.end())
            itBefore = m_hashZoneStates.insert(key, 0);
        // Read before the new state is stored, as the choice between bypass and arming needs both.
        // A zone's first event has 0 as its earlier state.
        const int nBefore = itBefore.value();
        itBefore.value() = param.nArg1;
        // The sign test matters: a negative state such as -1 has the alarm bit set without meaning
        // an alarm.
        const bool bAlarm = param.nArg1 > 0 && (param.nArg1 & AlarmHostUI::STATE_ALARM);
        // Only the step from no open alarm to the alarm bit is a raise. Further changes while the
        // alarm stays open end in the last branch, as bypass or arming rows.
        if (bAlarm && !m_setOpenAlarms.contains(key)) {
            m_setOpenAlarms.insert(key);
            nAlarm = ALARM_RAISED;
            entry.nKind = JOURNAL_KIND_ALARM;
        } else if (!bAlarm && m_setOpenAlarms.remove(key)) {
            nAlarm = ALARM_CLEARED;
            entry.nKind = JOURNAL_KIND_ALARM;
        } else {
            // Looking at the old and new bits together files the lifting of a bypass under bypass
            // too: from bypassed to normal, the bit is found only in nBefore.
            const int nBypassBits = AlarmHostUI::STATE_BYPASS | AlarmHostUI::STATE_ISOLATE;
            entry.nKind = ((param.nArg1 | nBefore) & nBypassBits) ? JOURNAL_KIND_BYPASS : JOURNAL_KIND_ARMING;
        }
        // nAlarm must be settled by now, since it picks the wording and is part of the cache key.
        entry.strText = CachedZoneText(entry.llHostId, entry.nZone, entry.strZoneName, param.nArg1, nAlarm);
        break;
    }
    case EVT_TIME_OUT:
        entry.nKind = JOURNAL_KIND_LINK;
        entry.strText = tr("Subsystem data arrived");
        break;
    case EVT_UPDATE_SUBSYSTEM:
    case EVT_CHANGE_SYSTEM_NAME:
    case EVT_ENABLE_SUBSYSTEM: {
        // For these three events nArg1 is a result code and nArg2 the subsystem, so nState holds
        // the result here and not state bits.
        entry.nKind = JOURNAL_KIND_SUBSYSTEM;
        fnSubSystem(param.nArg2);
        entry.nState = param.nArg1;
        entry.strState = ResultText(param.nArg1);
        const QString strSub = SubSystemLabel(entry.nSubSystem, entry.strSubSystemName);
        if (param.nKind == EVT_UPDATE_SUBSYSTEM)
            entry.strText = tr("%1: change of zones %2").arg(strSub, entry.strState);
        else if (param.nKind == EVT_CHANGE_SYSTEM_NAME)
            entry.strText = tr("%1: rename %2").arg(strSub, entry.strState);
        else
            entry.strText = tr("%1: %2 %3").arg(strSub, param.bArg4 ? tr("enable") : tr("disable"), entry.strState);
        break;
    }
    case EVT_SET_SYSTEM_STATUS:
        entry.nKind = JOURNAL_KIND_COMMAND;
        // Here the subsystem comes in nArg3, because nArg2 holds the operation.
        fnSubSystem(param.nArg3);
        entry.nState = param.nArg1;
        entry.strState = ResultText(param.nArg1);
        entry.strText = tr("%1: %2 %3").arg(SubSystemLabel(entry.nSubSystem, entry.strSubSystemName),
                                            OperationText(param.nArg2), entry.strState);
        break;
    case EVT_GET_HOST_INFO:
        entry.nKind = JOURNAL_KIND_COMMAND;
        entry.nState = param.nArg1;
        entry.strState = ResultText(param.nArg1);
        entry.strText = tr("Host information %1").arg(entry.strState);
        break;
    case EVT_CHANGE_SYSTEM_STATUS:
        entry.nKind = JOURNAL_KIND_ARMING;
        fnSubSystem(param.nArg2);
        entry.nState = param.nArg1;
        // Unlike the subsystem events above, nArg1 carries state bits here.
        entry.strState = StateText(param.nArg1, false);
        entry.strText = tr("%1: %2").arg(SubSystemLabel(entry.nSubSystem, entry.strSubSystemName), entry.strState);
        break;
    case EVT_DELETE_DEVICE:
        entry.nKind = JOURNAL_KIND_LINK;
        entry.strText = tr("Device removed");
        break;
    default:
        entry.nKind = JOURNAL_KIND_OTHER;
        // The raw arguments go into the line, so an unknown event can still be interpreted from
        // the journal.
        entry.strText = tr("Device event %1 (%2, %3, %4, %5)")
                            .arg(param.nKind).arg(param.nArg1).arg(param.nArg2).arg(param.nArg3).arg(param.bArg4 ? 1 : 0);
        break;
    }
    return entry;
}

} // namespace AlarmHostClient
