<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name></name>
    <message id="probka.obie">
        <source>In both</source>
        <translation>W obu, z „cudzysłowem” &amp; znakami &lt;&gt;</translation>
    </message>
    <message id="probka.nieprzetlumaczone">
        <source>Not translated yet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
