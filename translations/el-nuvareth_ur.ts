<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ur" sourcelanguage="en">
<context>
    <name>TForm1</name>
    <message>
        <extracomment>The tray icon&apos;s tooltip: the program&apos;s name.</extracomment>
        <source>El-Nuvareth</source>
        <translation>النوفاریث</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <extracomment>Shows the next line at once.</extracomment>
        <source>Go Next ~ </source>
        <translation>اگلا ذکر</translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Settings &amp;&amp; About</source>
        <translation>ترتیبات اور تعارف</translation>
    </message>
    <message>
        <extracomment>Caption of the box shown when thekr.txt cannot be read.</extracomment>
        <source>Error</source>
        <translation>خرابی</translation>
    </message>
    <message>
        <source>thekr.txt file is missing. Redownload the package please, or create it.</source>
        <translation>فائل thekr.txt موجود نہیں ہے۔ براہِ کرم پروگرام دوبارہ ڈاؤن لوڈ کریں، یا یہ فائل بنائیں۔</translation>
    </message>
    <message>
        <extracomment>A desktop notification, sent once when the desktop shows no tray icons.</extracomment>
        <source>This desktop shows no tray icons. Start El-Nuvareth again from the applications menu to open its settings.</source>
        <translation>یہ ڈیسک ٹاپ نوٹیفکیشن ایریا کے آئیکن نہیں دکھاتا۔ ترتیبات کھولنے کے لیے النوفاریث کو ایپلیکیشنز مینو سے دوبارہ چلائیں۔</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <extracomment>Accessible name of the bubble&apos;s picture.</extracomment>
        <source>Bubble</source>
        <translation>یاد دہانی کا غبارہ</translation>
    </message>
    <message>
        <extracomment>Accessible name of the box holding the line.</extracomment>
        <source>Reminder</source>
        <translation>ذکر</translation>
    </message>
    <message>
        <extracomment>Accessible name of the chevron that sends the bubble away.</extracomment>
        <source>Close</source>
        <translation>بند کریں</translation>
    </message>
    <message>
        <extracomment>The chevron&apos;s default action, as a screen reader names it.</extracomment>
        <source>Press</source>
        <translation>دبائیں</translation>
    </message>
    <message>
        <source>The bubble window could not be created</source>
        <translation>غبارے کی ونڈو نہیں بن سکی</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <extracomment>The settings window&apos;s caption; the arrow points at the close button.</extracomment>
        <source>Settings  | It will auto save when you click ---~&gt;</source>
        <translation>ترتیبات  | بند کرنے پر خود بخود محفوظ ہو جاتی ہیں</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>آوازیں</translation>
    </message>
    <message>
        <extracomment>The sound played when a line comes in; in the group of sounds.</extracomment>
        <source>Poping IN</source>
        <translation>آمد کی آواز</translation>
    </message>
    <message>
        <extracomment>The sound played when a line goes out; in the group of sounds.</extracomment>
        <source>Poping OUT</source>
        <translation>رخصت کی آواز</translation>
    </message>
    <message>
        <extracomment>The browse buttons.</extracomment>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse for the in-sound</source>
        <translation>آمد کی آواز منتخب کریں</translation>
    </message>
    <message>
        <source>Browse for the out-sound</source>
        <translation>رخصت کی آواز منتخب کریں</translation>
    </message>
    <message>
        <source>Browse for the sound played when a line comes in</source>
        <translation>ذکر کے آنے پر بجنے والی آواز منتخب کریں</translation>
    </message>
    <message>
        <source>Browse for the sound played when a line goes out</source>
        <translation>ذکر کے جانے پر بجنے والی آواز منتخب کریں</translation>
    </message>
    <message>
        <source>Mute all sounds.</source>
        <translation>تمام آوازیں بند کریں</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>دیگر</translation>
    </message>
    <message>
        <extracomment>Windows only.</extracomment>
        <source>Run with Windows - Uncheck to disable!</source>
        <translation>ونڈوز کے ساتھ خود بخود چلائیں</translation>
    </message>
    <message>
        <extracomment>Linux only: starting with the user&apos;s desktop session.</extracomment>
        <source>Run at login - Uncheck to disable!</source>
        <translation>لاگ اِن پر خود بخود چلائیں</translation>
    </message>
    <message>
        <extracomment>Reads with the number box and the next word: &quot;Every 5 minutes&quot;.</extracomment>
        <source>Every</source>
        <translation>ہر</translation>
    </message>
    <message numerus="yes">
        <extracomment>The word after the number box, in the form its number takes (the number is not in the text).</extracomment>
        <source>minutes</source>
        <translation>
            <numerusform>منٹ بعد</numerusform>
            <numerusform>منٹ بعد</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Accessible name of the number box.</extracomment>
        <source>Minutes between lines</source>
        <translation>اذکار کے درمیان وقفہ (منٹ)</translation>
    </message>
    <message>
        <source>Wait while full screen or Do Not Disturb</source>
        <translation>ذکر روکیں: پوری اسکرین، «ڈسٹرب نہ کریں»</translation>
    </message>
    <message>
        <source>Edit the phrases…</source>
        <translation>اذکار میں ترمیم کریں…</translation>
    </message>
    <message>
        <extracomment>Caption of the box shown when no program opens thekr.txt.</extracomment>
        <source>Edit the phrases</source>
        <translation>اذکار میں ترمیم</translation>
    </message>
    <message>
        <extracomment>%1 is the full path of thekr.txt.</extracomment>
        <source>No program could open the phrases file. Open it in a text editor yourself:

%1</source>
        <translation>اذکار کی فائل خود بخود نہیں کھل سکی۔ اسے خود کسی ٹیکسٹ ایڈیٹر میں کھولیں:

%1</translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Help &amp;&amp; About</source>
        <translation>مدد اور تعارف</translation>
    </message>
    <message>
        <extracomment>Accessible name of the logo, which opens the program&apos;s page.</extracomment>
        <source>El-Nuvareth</source>
        <translation>النوفاریث</translation>
    </message>
    <message>
        <extracomment>The link to the page with new versions.</extracomment>
        <source>Updates?</source>
        <translation>نیا ورژن؟</translation>
    </message>
    <message>
        <extracomment>Title of the browse dialog, where the face sets one.</extracomment>
        <source>Open</source>
        <translation>کھولیں</translation>
    </message>
    <message>
        <extracomment>Name of the browse dialog&apos;s one filter, which shows *.wav files.</extracomment>
        <source>Wav</source>
        <translation>آواز کی WAV فائلیں</translation>
    </message>
    <message>
        <extracomment>Told once a run when closing the window did not save the settings because settings.dat is another user&apos;s symbolic link.</extracomment>
        <source>The settings were not saved: settings.dat here is a symbolic link that another user made.</source>
        <translation>ترتیبات محفوظ نہیں ہوئیں: یہاں settings.dat ایک علامتی ربط ہے جو کسی دوسرے صارف نے بنایا ہے۔</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <extracomment>The menu entry&apos;s Name.</extracomment>
        <source>El-Nuvareth</source>
        <translation>النوفاریث</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s GenericName: what kind of program it is.</extracomment>
        <source>Remembrance Reminder</source>
        <translation>اذکار کی یاد دہانی</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s Comment.</extracomment>
        <source>Show a line of remembrance text every five minutes</source>
        <translation>ہر پانچ منٹ بعد ذکر کی ایک سطر دکھاتا ہے</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s action that opens the settings window.</extracomment>
        <source>Settings</source>
        <translation>ترتیبات</translation>
    </message>
    <message>
        <extracomment>The Comment of the entry that starts the program at login; it names no interval, which the user chooses.</extracomment>
        <source>A line of remembrance on the screen from time to time</source>
        <translation>وقتاً فوقتاً اسکرین پر ذکر کی ایک سطر</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s Keywords: words a menu search finds it by, each followed by a semicolon.</extracomment>
        <source>reminder;remembrance;dhikr;thikr;adhkar;tray;</source>
        <translation>ذکر;اذکار;یاد دہانی;zikr;dhikr;</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <extracomment>The software centre&apos;s name of the program.</extracomment>
        <source>El-Nuvareth</source>
        <translation>النوفاریث</translation>
    </message>
    <message>
        <extracomment>The software centre&apos;s one-line summary.</extracomment>
        <source>A line of remembrance text every five minutes</source>
        <translation>ہر پانچ منٹ بعد ذکر کی ایک سطر</translation>
    </message>
    <message>
        <extracomment>The description&apos;s first paragraph.</extracomment>
        <source>El-Nuvareth lives in the notification area. Every five minutes it slides a speech bubble in at the bottom-right corner of the screen with one line of Arabic remembrance text, the lines taken in turn from a file of phrases that you can edit. A short sound marks the bubble&apos;s coming and going.</source>
        <translation>النوفاریث نوٹیفکیشن ایریا سے چلتا ہے۔ ہر پانچ منٹ بعد اسکرین کے نچلے دائیں کونے میں ایک غبارہ سرک کر آتا ہے جس میں عربی اذکار کی ایک سطر ہوتی ہے؛ سطریں باری باری اذکار کی ایک فائل سے لی جاتی ہیں جس میں آپ خود ترمیم کر سکتے ہیں۔ غبارے کے آنے اور جانے پر ایک مختصر سی آواز آتی ہے۔</translation>
    </message>
    <message>
        <extracomment>The description&apos;s second paragraph.</extracomment>
        <source>Its settings window picks the two sounds, mutes them, sets how many minutes pass between lines, and makes the program start at login. It speaks the system&apos;s language where it has a translation for it, its windows laid out right to left for the languages written that way.</source>
        <translation>ترتیبات کی ونڈو میں آپ دونوں آوازیں منتخب یا بند کر سکتے ہیں، اذکار کے درمیان وقفہ منٹوں میں طے کر سکتے ہیں، اور پروگرام کو لاگ اِن پر خود بخود چلا سکتے ہیں۔ سسٹم کی زبان کا ترجمہ موجود ہو تو پروگرام اسی زبان میں نظر آتا ہے، اور دائیں سے بائیں لکھی جانے والی زبانوں میں اس کی ونڈوز بھی دائیں سے بائیں ترتیب پاتی ہیں۔</translation>
    </message>
    <message>
        <extracomment>The screenshot&apos;s caption.</extracomment>
        <source>The reminder bubble at the bottom-right corner of the screen</source>
        <translation>اسکرین کے نچلے دائیں کونے میں یاد دہانی کا غبارہ</translation>
    </message>
</context>
<context>
    <name>Installer</name>
    <message>
        <extracomment>The check box on the installer&apos;s last page; ${APP_NAME} is the program&apos;s name.</extracomment>
        <source>Start ${APP_NAME} now</source>
        <comment>StartNow</comment>
        <translation>${APP_NAME} ابھی چلائیں</translation>
    </message>
</context>
</TS>
