<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AlarmHostUI::CAlarmHostWidget</name>
    <message>
        <source>AlarmHost</source>
        <translation>Alarm Hosts</translation>
    </message>
    <message>
        <source>AlarmHostDetail</source>
        <translation>Operate the alarm hosts: zones, subsystems, outputs and status</translation>
    </message>
    <message>
        <source>AlarmHostTabName</source>
        <translation>Alarm Hosts</translation>
    </message>
    <message>
        <source>AlarmHostMenuName</source>
        <translation>Alarm Hosts</translation>
    </message>
</context>
<context>
    <name>AlarmHostState</name>
    <message>
        <source>Building Time:</source>
        <translation>Build time:</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::AlarmHostState</name>
    <message>
        <source>Alarm host statue</source>
        <translation>Alarm host status</translation>
    </message>
    <message>
        <source>The host information could not be read.</source>
        <translation>The host information could not be read.</translation>
    </message>
</context>
<context>
    <name>AlarmHostUI::AlarmOutChannelCtrl</name>
    <message>
        <source>Alarm output %1 could not be switched on.</source>
        <translation>Alarm output %1 could not be switched on.</translation>
    </message>
    <message>
        <source>Alarm output %1 could not be switched off.</source>
        <translation>Alarm output %1 could not be switched off.</translation>
    </message>
</context>
</TS>
