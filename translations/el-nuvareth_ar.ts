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
        <translation>الذكر التالي</translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Settings &amp;&amp; About</source>
        <translation>الإعدادات وعن البرنامج</translation>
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
        <translation>صوت الظهور</translation>
    </message>
    <message>
        <extracomment>The sound played when a line goes out; in the group of sounds.</extracomment>
        <source>Poping OUT</source>
        <translation>صوت الاختفاء</translation>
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
        <translation>التشغيل تلقائيًا مع بدء ويندوز</translation>
    </message>
    <message>
        <extracomment>Linux only: starting with the user&apos;s desktop session.</extracomment>
        <source>Run at login - Uncheck to disable!</source>
        <translation>التشغيل تلقائيًا عند تسجيل الدخول</translation>
    </message>
    <message>
        <extracomment>Reads with the number box and the next word: &quot;Every 5 minutes&quot;.</extracomment>
        <source>Every</source>
        <translation>كل</translation>
    </message>
    <message numerus="yes">
        <extracomment>The word after the number box, in the form its number takes (the number is not in the text).</extracomment>
        <source>minutes</source>
        <translation>
            <numerusform>دقيقة</numerusform>
            <numerusform>دقيقة</numerusform>
            <numerusform>دقيقتين</numerusform>
            <numerusform>دقائق</numerusform>
            <numerusform>دقيقة</numerusform>
            <numerusform>دقيقة</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Accessible name of the number box.</extracomment>
        <source>Minutes between lines</source>
        <translation>عدد الدقائق بين ذكر وآخر</translation>
    </message>
    <message>
        <source>Wait while full screen or Do Not Disturb</source>
        <translation>التأجيل في وضع ملء الشاشة أو «عدم الإزعاج»</translation>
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
        <translation>تعذّر فتح ملف الأذكار تلقائيًا. افتحه بنفسك في محرّر نصوص:

%1</translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Help &amp;&amp; About</source>
        <translation>المساعدة وعن البرنامج</translation>
    </message>
    <message>
        <extracomment>Accessible name of the logo, which opens the program&apos;s page.</extracomment>
        <source>El-Nuvareth</source>
        <translation>النوفاريث</translation>
    </message>
    <message>
        <extracomment>The link to the page with new versions.</extracomment>
        <source>Updates?</source>
        <translation>هل من تحديثات؟</translation>
    </message>
    <message>
        <extracomment>Title of the browse dialog, where the face sets one.</extracomment>
        <source>Open</source>
        <translation>فتح</translation>
    </message>
    <message>
        <extracomment>Name of the browse dialog&apos;s one filter, which shows *.wav files.</extracomment>
        <source>Wav</source>
        <translation>ملفات صوت WAV</translation>
    </message>
    <message>
        <extracomment>Told once a run when closing the window did not save the settings because settings.dat is another user&apos;s symbolic link.</extracomment>
        <source>The settings were not saved: settings.dat here is a symbolic link that another user made.</source>
        <translation>لم تُحفظ الإعدادات: الملف settings.dat هنا رابط رمزي أنشأه مستخدم آخر.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <extracomment>The menu entry&apos;s Name.</extracomment>
        <source>El-Nuvareth</source>
        <translation>النوفاريث</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s GenericName: what kind of program it is.</extracomment>
        <source>Remembrance Reminder</source>
        <translation>منبّه الأذكار</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s Comment.</extracomment>
        <source>Show a line of remembrance text every five minutes</source>
        <translation>تذكير بالأذكار كل خمس دقائق</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s action that opens the settings window.</extracomment>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <extracomment>The Comment of the entry that starts the program at login; it names no interval, which the user chooses.</extracomment>
        <source>A line of remembrance on the screen from time to time</source>
        <translation>تذكير بالأذكار من حين لآخر</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s Keywords: words a menu search finds it by, each followed by a semicolon.</extracomment>
        <source>reminder;remembrance;dhikr;thikr;adhkar;tray;</source>
        <translation>ذكر;أذكار;اذكار;تذكير;منبه;dhikr;adhkar;</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <extracomment>The software centre&apos;s name of the program.</extracomment>
        <source>El-Nuvareth</source>
        <translation>النوفاريث</translation>
    </message>
    <message>
        <extracomment>The software centre&apos;s one-line summary.</extracomment>
        <source>A line of remembrance text every five minutes</source>
        <translation>سطر من الأذكار كل خمس دقائق</translation>
    </message>
    <message>
        <extracomment>The description&apos;s first paragraph.</extracomment>
        <source>El-Nuvareth lives in the notification area. Every five minutes it slides a speech bubble in at the bottom-right corner of the screen with one line of Arabic remembrance text, the lines taken in turn from a file of phrases that you can edit. A short sound marks the bubble&apos;s coming and going.</source>
        <translation>يعمل النوفاريث من منطقة الإشعارات. وكل خمس دقائق تنزلق إلى الركن الأيمن السفلي من الشاشة فقاعةُ كلام فيها ذكرٌ واحد، تُؤخذ الأذكار تباعًا من ملف أذكار يمكنك تحريره. ويصاحب ظهورَ الفقاعة واختفاءَها صوتٌ قصير.</translation>
    </message>
    <message>
        <extracomment>The description&apos;s second paragraph.</extracomment>
        <source>Its settings window picks the two sounds, mutes them, sets how many minutes pass between lines, and makes the program start at login. It speaks the system&apos;s language where it has a translation for it, its windows laid out right to left for the languages written that way.</source>
        <translation>ومن نافذة الإعدادات تختار الصوتين، أو تكتمهما، وتحدد عدد الدقائق بين ذكر وآخر، وتجعل البرنامج يعمل تلقائيًا عند تسجيل الدخول. ويظهر البرنامج بلغة النظام إن توفّرت له ترجمة إليها، وتُعرض نوافذه من اليمين إلى اليسار في اللغات التي تُكتب كذلك.</translation>
    </message>
    <message>
        <extracomment>The screenshot&apos;s caption.</extracomment>
        <source>The reminder bubble at the bottom-right corner of the screen</source>
        <translation>فقاعة التذكير في الركن الأيمن السفلي من الشاشة</translation>
    </message>
</context>
<context>
    <name>Installer</name>
    <message>
        <extracomment>The check box on the installer&apos;s last page; ${APP_NAME} is the program&apos;s name.</extracomment>
        <source>Start ${APP_NAME} now</source>
        <comment>StartNow</comment>
        <translation>تشغيل ${APP_NAME} الآن</translation>
    </message>
</context>
</TS>
