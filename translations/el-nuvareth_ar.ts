<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>TForm1</name>
    <message>
        <extracomment>The tray icon&apos;s tooltip: the program&apos;s name.</extracomment>
        <source>El-Nuvareth</source>
        <translation>النوفاريث</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <extracomment>Shows the next line at once.</extracomment>
        <source>Go Next ~ </source>
        <translation>الذكر التالي ~ </translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Settings &amp;&amp; About</source>
        <translation>الإعدادات وحول البرنامج</translation>
    </message>
    <message>
        <extracomment>Caption of the box shown when thekr.txt cannot be read.</extracomment>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>thekr.txt file is missing. Redownload the package please, or create it.</source>
        <translation>الملف thekr.txt غير موجود. يُرجى تنزيل البرنامج من جديد، أو إنشاء هذا الملف.</translation>
    </message>
    <message>
        <extracomment>A desktop notification, sent once when the desktop shows no tray icons.</extracomment>
        <source>This desktop shows no tray icons. Start El-Nuvareth again from the applications menu to open its settings.</source>
        <translation>سطح المكتب هذا لا يعرض أيقونات منطقة الإشعارات. شغّل النوفاريث مرة أخرى من قائمة التطبيقات لتفتح إعداداته.</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <extracomment>Accessible name of the bubble&apos;s picture.</extracomment>
        <source>Bubble</source>
        <translation>فقاعة التذكير</translation>
    </message>
    <message>
        <extracomment>Accessible name of the box holding the line.</extracomment>
        <source>Reminder</source>
        <translation>الذكر</translation>
    </message>
    <message>
        <extracomment>Accessible name of the chevron that sends the bubble away.</extracomment>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <extracomment>The chevron&apos;s default action, as a screen reader names it.</extracomment>
        <source>Press</source>
        <translation>ضغط</translation>
    </message>
    <message>
        <source>The bubble window could not be created</source>
        <translation>تعذّر إنشاء نافذة الفقاعة</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <extracomment>The settings window&apos;s caption; the arrow points at the close button.</extracomment>
        <source>Settings  | It will auto save when you click ---~&gt;</source>
        <translation>الإعدادات  | تُحفظ تلقائيًا عند الإغلاق</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>الأصوات</translation>
    </message>
    <message>
        <extracomment>The sound played when a line comes in; in the group of sounds.</extracomment>
        <source>Poping IN</source>
        <translation>الظهور</translation>
    </message>
    <message>
        <extracomment>The sound played when a line goes out; in the group of sounds.</extracomment>
        <source>Poping OUT</source>
        <translation>الاختفاء</translation>
    </message>
    <message>
        <extracomment>The browse buttons.</extracomment>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse for the in-sound</source>
        <translation>اختيار صوت الظهور</translation>
    </message>
    <message>
        <source>Browse for the out-sound</source>
        <translation>اختيار صوت الاختفاء</translation>
    </message>
    <message>
        <source>Browse for the sound played when a line comes in</source>
        <translation>اختيار الصوت الذي يُسمع عند ظهور الذكر</translation>
    </message>
    <message>
        <source>Browse for the sound played when a line goes out</source>
        <translation>اختيار الصوت الذي يُسمع عند اختفاء الذكر</translation>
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
        <extracomment>Windows only.</extracomment>
        <source>Run with Windows - Uncheck to disable!</source>
        <translation>التشغيل مع بدء ويندوز - أزل التحديد لإيقافه!</translation>
    </message>
    <message>
        <extracomment>Linux only: starting with the user&apos;s desktop session.</extracomment>
        <source>Run at login - Uncheck to disable!</source>
        <translation>التشغيل عند تسجيل الدخول - أزل التحديد لإيقافه!</translation>
    </message>
    <message>
        <extracomment>Reads with the number box and the next word: &quot;Every 5 minutes&quot;.</extracomment>
        <source>Every</source>
        <translation>كل</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>دقائق</translation>
    </message>
    <message>
        <extracomment>Accessible name of the number box.</extracomment>
        <source>Minutes between lines</source>
        <translation>الدقائق بين ذكر وآخر</translation>
    </message>
    <message>
        <source>Wait while full screen or Do Not Disturb</source>
        <translation>الانتظار أثناء ملء الشاشة أو «عدم الإزعاج»</translation>
    </message>
    <message>
        <source>Edit the phrases…</source>
        <translation>تحرير الأذكار…</translation>
    </message>
    <message>
        <extracomment>Caption of the box shown when no program opens thekr.txt.</extracomment>
        <source>Edit the phrases</source>
        <translation>تحرير الأذكار</translation>
    </message>
    <message>
        <extracomment>%1 is the full path of thekr.txt.</extracomment>
        <source>No program could open the phrases file. Open it in a text editor yourself:

%1</source>
        <translation>لم يستطع أي برنامج فتح ملف الأذكار. افتحه بنفسك في محرّر نصوص:

%1</translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Help &amp;&amp; About</source>
        <translation>المساعدة وحول البرنامج</translation>
    </message>
    <message>
        <extracomment>Accessible name of the logo, which opens the program&apos;s page.</extracomment>
        <source>El-Nuvareth</source>
        <translation>النوفاريث</translation>
    </message>
    <message>
        <extracomment>The link to the page with new versions.</extracomment>
        <source>Updates?</source>
        <translation>التحديثات؟</translation>
    </message>
    <message>
        <extracomment>Title of the browse dialog, where the face sets one.</extracomment>
        <source>Open</source>
        <translation>فتح</translation>
    </message>
    <message>
        <extracomment>Name of the browse dialog&apos;s one filter, which shows *.wav files.</extracomment>
        <source>Wav</source>
        <translation>ملفات الصوت Wav</translation>
    </message>
    <message>
        <extracomment>Told once a run when closing the window did not save the settings because settings.dat is another user&apos;s symbolic link.</extracomment>
        <source>The settings were not saved: settings.dat here is a symbolic link that another user made.</source>
        <translation>لم تُحفظ الإعدادات: الملف settings.dat هنا رابط رمزي أنشأه مستخدم آخر.</translation>
    </message>
</context>
</TS>
