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
        <source>Go Next ~ </source>
        <translation>الذكر التالي</translation>
    </message>
    <message>
        <source>Settings &amp;&amp; About</source>
        <translation>الإعدادات وحول البرنامج</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>thekr.txt file is missing. Redownload the package please, or create it.</source>
        <translation>الملف thekr.txt غير موجود. يُرجى تنزيل البرنامج من جديد، أو إنشاء هذا الملف.</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>The bubble window could not be created</source>
        <translation>تعذّر إنشاء نافذة التذكير</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Settings  | It will auto save when you click ---~&gt;</source>
        <translation>الإعدادات  | تُحفَظ تلقائيًا عند إغلاق النافذة</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>الأصوات</translation>
    </message>
    <message>
        <source>Poping IN</source>
        <translation>صوت الظهور</translation>
    </message>
    <message>
        <source>Poping OUT</source>
        <translation>صوت الاختفاء</translation>
    </message>
    <message>
        <source>Mute all sounds.</source>
        <translation>كتم كل الأصوات</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>خيارات أخرى</translation>
    </message>
    <message>
        <source>Run with Windows - Uncheck to disable!</source>
        <translation>التشغيل مع بدء Windows - أزل العلامة للتعطيل</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>كل</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>دقائق</translation>
    </message>
    <message>
        <source>Wait while a full-screen window is open</source>
        <translation>الانتظار ما دامت نافذة بملء الشاشة مفتوحة</translation>
    </message>
    <message>
        <source>Help &amp;&amp; About</source>
        <translation>المساعدة وحول البرنامج</translation>
    </message>
    <message>
        <source>Updates?</source>
        <translation>تحديثات؟</translation>
    </message>
    <message>
        <source>Wav</source>
        <translation>ملفات الصوت Wav</translation>
    </message>
</context>
</TS>
