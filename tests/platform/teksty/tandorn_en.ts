<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A small pair of files for the tests of the translator stack: one id in both languages,
     one in English only, one the Polish translator has left unfinished. -->
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message id="probka.obie">
        <source>In both</source>
        <translation>In both</translation>
    </message>
    <message id="probka.tylkoAngielski">
        <source>Only in English</source>
        <translation>Only in English</translation>
    </message>
    <message id="probka.nieprzetlumaczone">
        <source>Not translated yet</source>
        <translation>Not translated yet</translation>
    </message>
</context>
</TS>
