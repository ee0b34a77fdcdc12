<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ToolbarWindow</name>
    <message>
        <source>教鞭</source>
        <translation>Pointer</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
