<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>TForm1</name>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Settings &amp;&amp; About</source>
        <translation>الإعدادات &amp;&amp; &quot;حول&quot; \ ??= ؟</translation>
    </message>
    <message>
        <source>Two
lines</source>
        <translation>سطران
😀</translation>
    </message>
    <message>
        <source>Not yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Being checked</source>
        <translation type="unfinished">قيد المراجعة</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation type="vanished">ذهب</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>لا دقائق</numerusform>
            <numerusform>دقيقة</numerusform>
            <numerusform>دقيقتان</numerusform>
            <numerusform>دقائق</numerusform>
            <numerusform>دقيقةً</numerusform>
            <numerusform>مئة دقيقة</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation><numerusform>ساعة</numerusform><numerusform></numerusform></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>مكرر</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Exit</source>
        <translation>إغلاق</translation>
    </message>
</context>
</TS>
