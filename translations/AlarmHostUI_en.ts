<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AlarmHostClient::ActiveAlarmModel</name>
    <message>
        <location filename="../client/journal/ActiveAlarmModel.cpp" line="+65"/>
        <source>Cleared %1, not acknowledged</source>
        <translation>Cleared %1, not acknowledged</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Active, not acknowledged</source>
        <translation>Active, not acknowledged</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Priority</source>
        <translation>Priority</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Raised</source>
        <translation>Raised</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>State</source>
        <translation>State</translation>
    </message>
</context>
<context>
    <name>AlarmHostClient::ClientApp</name>
    <message>
        <location filename="../client/ClientApp.cpp" line="+432"/>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>&amp;Mute alarm sound for %1 min</source>
        <translation>&amp;Mute alarm sound for %1 min</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Alarm sound &amp;on again</source>
        <translation>Alarm sound &amp;on again</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Alarm sound muted until %1</source>
        <translation>Alarm sound muted until %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alarm sound on</source>
        <translation>Alarm sound on</translation>
    </message>
</context>
<context>
    <name>AlarmHostClient::ClientMainWindow</name>
    <message>
        <location filename="../client/ClientMainWindow.cpp" line="+42"/>
        <source>Surveillance client</source>
        <translation>Surveillance client</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>&amp;Pages</source>
        <translation>&amp;Pages</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Client</source>
        <translation>&amp;Client</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Operator: %1</source>
        <translation>Operator: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Operator: %1 (view and acknowledge only)</source>
        <translation>Operator: %1 (view and acknowledge only)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Surveillance client - %1</source>
        <translation>Surveillance client - %1</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>1 alarm pending - %1</source>
        <translation>1 alarm pending - %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 alarms pending - %2</source>
        <translation>%1 alarms pending - %2</translation>
    </message>
</context>
<context>
    <name>AlarmHostClient::CommandGuard</name>
    <message>
        <location filename="../client/operator/CommandGuard.cpp" line="+26"/>
        <source>%1: %2 refused: operator %3 may only view and acknowledge alarms</source>
        <translation>%1: %2 refused: operator %3 may only view and acknowledge alarms</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1: alarm output %2 switched on by %3</source>
        <translation>%1: alarm output %2 switched on by %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: alarm output %2 switched off by %3</source>
        <translation>%1: alarm output %2 switched off by %3</translation>
    </message>
</context>
<context>
    <name>AlarmHostClient::GuardedAlarmHost</name>
    <message>
        <location filename="../client/operator/GuardedAlarmHost.cpp" line="+38"/>
        <source>arming subsystem</source>
        <translation>arming subsystem</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>arming</source>
        <translation>arming</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>disarming subsystem</source>
        <translation>disarming subsystem</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>disarming</source>
        <translation>disarming</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>force-arming subsystem</source>
        <translation>force-arming subsystem</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>force-arming</source>
        <translation>force-arming</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>bypassing</source>
        <translation>bypassing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>isolating</source>
        <translation>isolating</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cancelling the alarm</source>
        <translation>cancelling the alarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>restoring</source>
        <translation>restoring</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>starting the alarm bell</source>
        <translation>starting the alarm bell</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>stopping the alarm bell</source>
        <translation>stopping the alarm bell</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>command %1</source>
        <translation>command %1</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1 zone %2</source>
        <translation>%1 zone %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>renaming subsystem %1</source>
        <translation>renaming subsystem %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>changing the zones of subsystem %1</source>
        <translation>changing the zones of subsystem %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>activating subsystem %1</source>
        <translation>activating subsystem %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>deactivating subsystem %1</source>
        <translation>deactivating subsystem %1</translation>
    </message>
</context>
<context>
    <name>AlarmHostClient::GuardedDeviceManager</name>
    <message>
        <location filename="../client/operator/GuardedDeviceManager.cpp" line="+11"/>
        <source>switching alarm output %1 on</source>
        <translation>switching alarm output %1 on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>switching alarm output %1 off</source>
        <translation>switching alarm output %1 off</translation>
    </message>
</context>
<context>
    <name>AlarmHostClient::Journal</name>
    <message>
        <location filename="../client/journal/Journal.cpp" line="+204"/>
        <source>%1: journal written again, nothing was lost</source>
        <translation>%1: journal written again, nothing was lost</translation>
    </message>
</context>
<context>
    <name>AlarmHostClient::JournalEventDecoder</name>
    <message>
        <location filename="../client/journal/JournalEventDecoder.cpp" line="+22"/>
        <source>offline</source>
        <translation>offline</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+10"/>
        <location line="+1"/>
        <source>armed</source>
        <translation>armed</translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+9"/>
        <location line="+1"/>
        <source>disarmed</source>
        <translation>disarmed</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>no state</source>
        <translation>no state</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>partly armed</source>
        <translation>partly armed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>in alarm</source>
        <translation>in alarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>bypassed</source>
        <translation>bypassed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>isolated</source>
        <translation>isolated</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+20"/>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>arm</source>
        <translation>arm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>disarm</source>
        <translation>disarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>bypass</source>
        <translation>bypass</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cancel alarm</source>
        <translation>cancel alarm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>isolate</source>
        <translation>isolate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>force arm</source>
        <translation>force arm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>alarm bell on</source>
        <translation>alarm bell on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>alarm bell off</source>
        <translation>alarm bell off</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>operation %1</source>
        <translation>operation %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>succeeded</source>
        <translation>succeeded</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>failed (result %1)</source>
        <translation>failed (result %1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Zone %1</source>
        <translation>Zone %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Zone %1 &quot;%2&quot;</source>
        <translation>Zone %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>link to the host lost</source>
        <translation>link to the host lost</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Subsystem %1</source>
        <translation>Subsystem %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Subsystem %1 &quot;%2&quot;</source>
        <translation>Subsystem %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Alarm acknowledged by %1: %2</source>
        <translation>Alarm acknowledged by %1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (comment: %1)</source>
        <translation> (comment: %1)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Alarm: %1</source>
        <translation>Alarm: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alarm cleared: %1 (%2)</source>
        <translation>Alarm cleared: %1 (%2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+135"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="-96"/>
        <location line="+74"/>
        <location line="+8"/>
        <source>%1: %2 %3</source>
        <translation>%1: %2 %3</translation>
    </message>
    <message>
        <location line="-80"/>
        <source>Host: %1 %2</source>
        <translation>Host: %1 %2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Host offline</source>
        <translation>Host offline</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Host online: %1</source>
        <translation>Host online: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Host %1</source>
        <translation>Host %1</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Subsystem data arrived</source>
        <translation>Subsystem data arrived</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1: change of zones %2</source>
        <translation>%1: change of zones %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: rename %2</source>
        <translation>%1: rename %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>enable</source>
        <translation>enable</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>disable</source>
        <translation>disable</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Host information %1</source>
        <translation>Host information %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Device removed</source>
        <translation>Device removed</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Device event %1 (%2, %3, %4, %5)</source>
        <translation>Device event %1 (%2, %3, %4, %5)</translation>
    </message>
</context>
<context>
    <name>AlarmHostClient::JournalKind</name>
    <message>
        <location filename="../client/journal/JournalKind.cpp" line="+14"/>
        <source>Alarms</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Arming</source>
        <translation>Arming</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bypass and isolation</source>
        <translation>Bypass and isolation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Command results</source>
        <translation>Command results</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subsystem changes</source>
        <translation>Subsystem changes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Link loss</source>
        <translation>Link loss</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tamper or fault</source>
        <translation>Tamper or fault</translation>
    </message>
</context>
<context>
    <name>AlarmHostClient::JournalModel</name>
    <message>
        <location filename="../client/journal/JournalModel.cpp" line="+162"/>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subsystem</source>
        <translation>Subsystem</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Event</source>
        <translation>Event</translation>
    </message>
</context>
<context>
    <name>AlarmHostClient::JournalPane</name>
    <message>
        <location filename="../client/journal/JournalPane.cpp" line="+54"/>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+210"/>
        <source>Acknowledge</source>
        <translation>Acknowledge</translation>
    </message>
    <message>
        <location line="-210"/>
        <location line="+229"/>
        <location line="+4"/>
        <source>Acknowledge all</source>
        <translation>Acknowledge all</translation>
    </message>
    <message>
        <location line="-219"/>
        <source>All hosts</source>
        <translation>All hosts</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All kinds</source>
        <translation>All kinds</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>&quot;From&quot; is later than &quot;To&quot;: the list keeps its former times.</source>
        <translation>&quot;From&quot; is later than &quot;To&quot;: the list keeps its former times.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Exporting the journal to %1...</source>
        <translation>Exporting the journal to %1...</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+58"/>
        <location line="+23"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="-71"/>
        <source>Exporting the journal: %1 rows written...</source>
        <translation>Exporting the journal: %1 rows written...</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Journal export failed: %1</source>
        <translation>Journal export failed: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Journal: %1 rows exported to %2</source>
        <translation>Journal: %1 rows exported to %2</translation>
    </message>
    <message>
        <location line="-30"/>
        <location line="+36"/>
        <source>Export journal</source>
        <translation>Export journal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Acknowledge alarm</source>
        <translation>Acknowledge alarm</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Acknowledge %n alarm(s) as %1. Comment (optional):</source>
        <translation>
            <numerusform>Acknowledge %n alarm as %1. Comment (optional):</numerusform>
            <numerusform>Acknowledge %n alarms as %1. Comment (optional):</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+21"/>
        <source>Acknowledge all %n waiting alarm(s) as %1?</source>
        <translation>
            <numerusform>Acknowledge the %n waiting alarm as %1?</numerusform>
            <numerusform>Acknowledge all %n waiting alarms as %1?</numerusform>
        </translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Active alarms: %1</source>
        <translation>Active alarms: %1</translation>
    </message>
</context>
<context>
    <name>AlarmHostClient::JournalWriter</name>
    <message>
        <location filename="../client/journal/JournalWriter.cpp" line="+336"/>
        <source>Journal: a NUL character in this event&apos;s texts was stored as \0</source>
        <translation>Journal: a NUL character in this event&apos;s texts was stored as \0</translation>
    </message>
</context>
<context>
    <name>AlarmHostDfcAreaWidget</name>
    <message>
        <location filename="../AlarmHostUI/panel/AlarmHostDfcAreaWidget.ui" line="+7"/>
        <source>AlarmHostDfcAreaWidget</source>
        <translation>Alarm hosts</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Device</source>
        <translation>Devices</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Defence</source>
        <translation>Zones</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+165"/>
        <source>DefenceArm</source>
        <translation>Arm</translation>
    </message>
    <message>
        <location line="-155"/>
        <location line="+164"/>
        <source>ForceArm</source>
        <translation>Force arm</translation>
    </message>
    <message>
        <location line="-154"/>
        <location line="+163"/>
        <source>Disarm</source>
        <translation>Disarm</translation>
    </message>
    <message>
        <location line="-153"/>
        <source>CancelAlarm</source>
        <translation>Cancel alarm</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Normal</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Bypass</source>
        <translation>Bypass</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Isolate</source>
        <translation>Isolate</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>SubSystem</source>
        <translation>Subsystems</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Type Select:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>UnActivate</source>
        <translation>Deactivate</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Activate</source>
        <translation>Activate</translation>
    </message>
</context>
<context>
    <name>AlarmHostState</name>
    <message>
        <location filename="../AlarmHostUI/dialogs/AlarmHostState.ui" line="+56"/>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Time:</source>
        <translation>Clock:</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Alarm State:</source>
        <translation>Alarm:</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Version:</source>
        <translation>Firmware:</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Building Time:</source>
        <translation>Build time:</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Power state:</source>
        <translation>Mains power:</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Power:</source>
        <translation>Battery:</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Capacity:</source>
        <translation>Channels</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Defence Num:</source>
        <translation>Zones:</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Alarm out number:</source>
        <translation>Alarm outputs:</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Video channel num:</source>
        <translation>Video channels:</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::AlarmHostDfcAreaWidget</name>
    <message>
        <location filename="../AlarmHostUI/panel/AlarmHostDfcAreaWidget.cpp" line="+129"/>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>UnActivate</source>
        <translation>Not activated</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Activate</source>
        <translation>Activated</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Choose an alarm host in the device tree on the left to see and command its zones and subsystems.</source>
        <translation>Choose an alarm host in the device tree on the left to see and command its zones and subsystems.</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>%1 zones, %2 in alarm</source>
        <translation>%1 zones, %2 in alarm</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 zones</source>
        <translation>%1 zones</translation>
    </message>
    <message>
        <location line="+223"/>
        <source>The subsystem&apos;s alarm host cannot be read now.</source>
        <translation>The subsystem&apos;s alarm host cannot be read now.</translation>
    </message>
    <message>
        <location line="+649"/>
        <source>failed to add/move defence.</source>
        <translation>Zones could not be added or moved.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>success to add/move defence.</source>
        <translation>Zones added or moved.</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Subsystem %1</source>
        <translation>Subsystem %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1</source>
        <comment>rename result: %2 the old name, %3 the new one</comment>
        <translation>%2 renamed to %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>success to rename subsystem.</source>
        <translation>Subsystem renamed.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1</source>
        <comment>rename failure: %2 the subsystem&apos;s name</comment>
        <translation>%2 could not be renamed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>failed to rename subsystem.</source>
        <translation>The subsystem could not be renamed.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>success to enable subsystem.</source>
        <translation>Subsystem activated.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>success to disable subsystem.</source>
        <translation>Subsystem deactivated.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>failed to enable subsystem.</source>
        <translation>The subsystem could not be activated.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>failed to disable subsystem.</source>
        <translation>The subsystem could not be deactivated.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>%1: partly armed</source>
        <translation>%1: partly armed</translation>
    </message>
    <message>
        <location line="-269"/>
        <location line="+270"/>
        <source>%1: partly armed, not armed: %2</source>
        <translation>%1: partly armed, not armed: %2</translation>
    </message>
    <message>
        <location line="-992"/>
        <source>%1 of %2 zones shown, %3 in alarm</source>
        <translation>%1 of %2 zones shown, %3 in alarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 of %2 zones shown</source>
        <translation>%1 of %2 zones shown</translation>
    </message>
    <message>
        <location line="+996"/>
        <source>arm</source>
        <translation> armed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Disarm</source>
        <translation> disarmed</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 %2%3%4</source>
        <comment>subsystem armed</comment>
        <translation>%2: armed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 %2%3%4</source>
        <comment>subsystem not armed</comment>
        <translation>%2: arming failed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 %2%3%4</source>
        <comment>subsystem disarmed</comment>
        <translation>%2: disarmed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 %2%3%4</source>
        <comment>subsystem not disarmed</comment>
        <translation>%2: disarming failed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 %2%3%4</source>
        <comment>subsystem command done</comment>
        <translation>%2: done</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 %2%3%4</source>
        <comment>subsystem command failed</comment>
        <translation>%2: failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>set subsystem:</source>
        <translation>set subsystem:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>success!</source>
        <translation> successfully</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>fail!</source>
        <translation>: failed</translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+157"/>
        <source>Prompt</source>
        <translation>Note</translation>
    </message>
    <message>
        <location line="-157"/>
        <source>Please firstly select subsystem!</source>
        <translation>Please select a subsystem first.</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>DefenceArm</source>
        <translation>Arm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ForceArm</source>
        <translation>Force arm</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Disarm</source>
        <comment>host menu entry</comment>
        <translation>Disarm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OpenAlarm</source>
        <translation>Start bell</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CloseAlarm</source>
        <translation>Stop bell</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Send &quot;%1&quot; to %2 zones of %3?</source>
        <translation>Send &quot;%1&quot; to %2 zones of %3?</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Zone list</source>
        <translation>Zone list</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+2"/>
        <source>open</source>
        <translation>open</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+3"/>
        <source>folded</source>
        <translation>folded</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Subsystem list</source>
        <translation>Subsystem list</translation>
    </message>
    <message>
        <location line="-128"/>
        <source>AlarmOutCtrl</source>
        <translation>Alarm outputs</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>CheckState</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Send &quot;%1&quot; to %2?</source>
        <translation>Send &quot;%1&quot; to %2?</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Please firstly select defence!</source>
        <translation>Please select a zone first.</translation>
    </message>
    <message>
        <location line="-1017"/>
        <source>%1 is offline: its zones and subsystems cannot be shown or commanded until it is back online.</source>
        <translation>%1 is offline: its zones and subsystems cannot be shown or commanded until it is back online.</translation>
    </message>
    <message>
        <location filename="../AlarmHostUI/panel/AlarmNotices.cpp" line="+129"/>
        <source>Alarm on host %1, subsystem %2, zone %3</source>
        <translation>Alarm: %1, subsystem %2, zone %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm on host %1, zone %2</source>
        <translation>Alarm: %1, zone %2</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::AlarmHostState</name>
    <message>
        <location filename="../AlarmHostUI/dialogs/AlarmHostState.cpp" line="+16"/>
        <source>Alarm host statue</source>
        <translation>Alarm host status</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>On</source>
        <translation>In alarm</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Off</source>
        <translation>No alarm</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Close</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fault</source>
        <translation>Fault</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>NULL</source>
        <translation>Not reported</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The host information could not be read.</source>
        <translation>The host information could not be read.</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::AlarmHostTreeModel</name>
    <message>
        <location filename="../AlarmHostUI/tree/AlarmHostTreeModel.cpp" line="+26"/>
        <source>%1: offline</source>
        <translation>%1: offline</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::AlarmOutChannelCtrl</name>
    <message>
        <location filename="../AlarmHostUI/dialogs/AlarmOutChannelCtrl.cpp" line="+74"/>
        <source>on</source>
        <translation>on</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alarm output %1</source>
        <translation>Alarm output %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Alarm output %1 could not be switched on.</source>
        <translation>Alarm output %1 could not be switched on.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm output %1 could not be switched off.</source>
        <translation>Alarm output %1 could not be switched off.</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::AlarmOutCtrl</name>
    <message>
        <location filename="../AlarmHostUI/dialogs/AlarmOutCtrl.cpp" line="+69"/>
        <source>Switch all alarm outputs of %1 off?</source>
        <translation>Switch all alarm outputs of %1 off?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Switch all alarm outputs of %1 on?</source>
        <translation>Switch all alarm outputs of %1 on?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Switch all off</source>
        <translation>Switch all off</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Switch all on</source>
        <translation>Switch all on</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::ArmReadiness</name>
    <message>
        <location filename="../AlarmHostUI/panel/ArmReadiness.cpp" line="+72"/>
        <source>zone %1</source>
        <translation>zone %1</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>These zones of %1 are not ready to arm:</source>
        <translation>These zones of %1 are not ready to arm:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bypass and arm</source>
        <translation>Bypass and arm</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::CAlarmHostWidget</name>
    <message>
        <location filename="../AlarmHostUI/frame/CAlarmHostWidget.cpp" line="+39"/>
        <source>AlarmHost</source>
        <translation>Alarm Hosts</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>AlarmHostDetail</source>
        <translation>Operate the alarm hosts: zones, subsystems, outputs and status</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>AlarmHostTabName</source>
        <translation>Alarm Hosts</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>AlarmHostMenuName</source>
        <translation>Alarm Hosts</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::CommandConfirmation</name>
    <message>
        <location filename="../AlarmHostUI/panel/CommandConfirmation.cpp" line="+12"/>
        <source>Confirm command</source>
        <translation>Confirm command</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>and %1 more</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::DfcAreaListWidget</name>
    <message>
        <location filename="../AlarmHostUI/tiles/DfcAreaListWidget.cpp" line="+198"/>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel select all</source>
        <translation>Select none</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::DfcAreaWidget</name>
    <message>
        <location filename="../AlarmHostUI/tiles/DfcAreaWidget.cpp" line="+203"/>
        <source>DefenceArm</source>
        <translation>Arm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disarm</source>
        <translation>Disarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bypass</source>
        <translation>Bypass</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Normal</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Isolate</source>
        <translation>Isolate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CancelAlarm</source>
        <translation>Cancel alarm</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>RemoveSystem</source>
        <translation>Remove from subsystem</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>MoveToSystem</source>
        <translation>Move to subsystem</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::MenuTarget</name>
    <message>
        <location filename="../AlarmHostUI/tiles/MenuTarget.cpp" line="+9"/>
        <source>What the menu was opened for is no longer shown; nothing was done.</source>
        <translation>The zone or subsystem this menu was opened for is no longer shown here; nothing was done.</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::PanelCommand</name>
    <message>
        <location filename="../AlarmHostUI/panel/PanelCommand.cpp" line="+59"/>
        <source>Isolation is not allowed under the alarm state.</source>
        <translation>A zone in alarm cannot be isolated.</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::RenameSubsystemDlg</name>
    <message>
        <location filename="../AlarmHostUI/dialogs/RenameSubsystemDlg.cpp" line="+23"/>
        <source>Rename Subsystem</source>
        <translation>Rename subsystem</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>please input the subsystem name !</source>
        <translation>Please enter the subsystem name.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>At most %1 characters, %2 left</source>
        <translation>At most %1 characters, %2 left</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::SubSystemList</name>
    <message>
        <location filename="../AlarmHostUI/tiles/SubSystemList.cpp" line="+279"/>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel select all</source>
        <translation>Select none</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::SubSystemWidget</name>
    <message>
        <location filename="../AlarmHostUI/tiles/SubSystemWidget.cpp" line="+249"/>
        <source>DefenceArm</source>
        <translation>Arm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disarm</source>
        <translation>Disarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::SystemAreaWidget</name>
    <message>
        <location filename="../AlarmHostUI/tiles/SystemAreaWidget.cpp" line="+150"/>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel select all</source>
        <translation>Select none</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::TileLook</name>
    <message>
        <location filename="../hostapi/link/AlarmHostCodes.h" line="+117"/>
        <source>armed</source>
        <translation>armed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>disarmed</source>
        <translation>disarmed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>bypassed</source>
        <translation>bypassed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>isolated</source>
        <translation>isolated</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>alarm</source>
        <translation>alarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>alarm cleared</source>
        <translation>alarm cleared</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>, bypassed</source>
        <translation>, bypassed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, isolated</source>
        <translation>, isolated</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>part armed</source>
        <translation>part armed</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>not activated</source>
        <translation>not activated</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>online</source>
        <translation>online</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>offline</source>
        <translation>offline</translation>
    </message>
    <message>
        <location filename="../AlarmHostUI/tiles/TileLook.cpp" line="+153"/>
        <source>%1, ticked</source>
        <translation>%1, ticked</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::ZoneFilterBar</name>
    <message>
        <location filename="../AlarmHostUI/panel/ZoneFilterBar.cpp" line="+24"/>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>All zones</source>
        <translation>All zones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In alarm</source>
        <translation>In alarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bypassed or isolated</source>
        <translation>Bypassed or isolated</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Armed</source>
        <translation>Armed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not ready</source>
        <translation>Not ready</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Zones shown</source>
        <translation>Zones shown</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+3"/>
        <source>Search zone names</source>
        <translation>Search zone names</translation>
    </message>
</context>
<context>
    <name>AlarmOutCtrl</name>
    <message>
        <location filename="../AlarmHostUI/dialogs/AlarmOutCtrl.ui" line="+55"/>
        <source>All</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>CAlarmHostPromtMessage</name>
    <message>
        <location filename="../AlarmHostUI/results/CAlarmHostPromtMessage.cpp" line="+11"/>
        <source>AlarmHost</source>
        <translation>alarm host</translation>
    </message>
</context>
<context>
    <name>CDefencePromtMessage</name>
    <message>
        <location filename="../AlarmHostUI/results/CDefencePromtMessage.cpp" line="+11"/>
        <source>Defence</source>
        <translation>zone</translation>
    </message>
</context>
<context>
    <name>CPromtMessage</name>
    <message>
        <location filename="../AlarmHostUI/results/CPromtMessage.cpp" line="+28"/>
        <source>%1 %2 %3 %4</source>
        <comment>armed</comment>
        <translation>%3: armed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>not armed</comment>
        <translation>%3: arming failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>disarmed</comment>
        <translation>%3: disarmed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>not disarmed</comment>
        <translation>%3: disarming failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>bypassed</comment>
        <translation>%3: bypassed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>not bypassed</comment>
        <translation>%3: bypass failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>alarm cancelled</comment>
        <translation>%3: alarm cancelled</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>alarm not cancelled</comment>
        <translation>%3: cancelling the alarm failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>restored</comment>
        <translation>%3: restored</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>not restored</comment>
        <translation>%3: restore failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>isolated</comment>
        <translation>%3: isolated</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>not isolated</comment>
        <translation>%3: isolation failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>force armed</comment>
        <translation>%3: force armed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>not force armed</comment>
        <translation>%3: force arming failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>bell started</comment>
        <translation>%3: bell started</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>bell not started</comment>
        <translation>%3: starting the bell failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>bell stopped</comment>
        <translation>%3: bell stopped</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 %3 %4</source>
        <comment>bell not stopped</comment>
        <translation>%3: stopping the bell failed</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>arm</source>
        <translation>arm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disarm</source>
        <translation>disarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bypass</source>
        <translation>bypass</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cancel keyboard light</source>
        <translation>keypad light off</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>alarm mode</source>
        <translation>alarm mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cancel alarm</source>
        <translation>cancel alarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Normal</source>
        <translation>restore</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>isolated</source>
        <translation>isolate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>force arm</source>
        <translation>force arm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>start alarm bell</source>
        <translation>start bell</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>stop alarm bell</source>
        <translation>stop bell</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Failed to set</source>
        <translation>Failed:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Success to set</source>
        <translation>Done:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>AlarmHost</source>
        <translation>alarm host</translation>
    </message>
</context>
<context>
    <name>DfcAreaListWidget</name>
    <message>
        <location filename="../AlarmHostUI/tiles/DfcAreaListWidget.ui" line="+14"/>
        <source>DfcAreaListWidget</source>
        <translation>Zones</translation>
    </message>
</context>
<context>
    <name>DfcAreaWidget</name>
    <message>
        <location filename="../AlarmHostUI/tiles/DfcAreaWidget.ui" line="+32"/>
        <source>DfcAreaWidget</source>
        <translation>Zone</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+22"/>
        <source>TextLabel</source>
        <translation>Zone</translation>
    </message>
</context>
<context>
    <name>LmGUI::LmCustomDialog</name>
    <message>
        <location filename="../platform/LmGUI/LmDialog.cpp" line="+42"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>LmGUI::LmWaitDialog</name>
    <message>
        <location filename="../platform/LmGUI/LmWaitDialog.cpp" line="+17"/>
        <source>Please wait...</source>
        <translation>Please wait…</translation>
    </message>
</context>
<context>
    <name>QAlarmHostCtrl</name>
    <message>
        <location filename="../AlarmHostUI/frame/QAlarmHostCtrl.ui" line="+14"/>
        <source>QAlarmHostCtrl</source>
        <translation>Alarm hosts</translation>
    </message>
</context>
<context>
    <name>RenameSubsystemDlg</name>
    <message>
        <location filename="../AlarmHostUI/dialogs/RenameSubsystemDlg.ui" line="+37"/>
        <source>subsystem name</source>
        <translation>Subsystem name</translation>
    </message>
</context>
<context>
    <name>SubSystemList</name>
    <message>
        <location filename="../AlarmHostUI/tiles/SubSystemList.ui" line="+14"/>
        <source>SubSystemList</source>
        <translation>Subsystems</translation>
    </message>
</context>
<context>
    <name>SubSystemWidget</name>
    <message>
        <location filename="../AlarmHostUI/tiles/SubSystemWidget.ui" line="+32"/>
        <source>SubSystemWidget</source>
        <translation>Subsystem</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>TextLabel</source>
        <translation>Subsystem</translation>
    </message>
</context>
<context>
    <name>SystemAreaListWidget</name>
    <message>
        <location filename="../AlarmHostUI/tiles/SystemAreaListWidget.ui" line="+20"/>
        <source>SystemAreaListWidget</source>
        <translation>Subsystem zones</translation>
    </message>
</context>
<context>
    <name>SystemAreaWidget</name>
    <message>
        <location filename="../AlarmHostUI/tiles/SystemAreaWidget.ui" line="+32"/>
        <source>SystemAreaWidget</source>
        <translation>Subsystem</translation>
    </message>
</context>
</TS>
