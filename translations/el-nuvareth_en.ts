<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>TForm3</name>
    <message numerus="yes">
        <extracomment>The word after the number box, in the form its number takes (the number is not in the text).</extracomment>
        <source>minutes</source>
        <translation>
            <numerusform>minute</numerusform>
            <numerusform>minutes</numerusform>
        </translation>
    </message>
</context>
</TS>
