<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- An English table that lacks most keys, beside the shipped French one: what is
     missing here must come from French. -->
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="status.toDo">
        <source>To do</source>
        <translation>To do, from the small table</translation>
    </message>
</context>
</TS>
