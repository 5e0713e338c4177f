<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa" sourcelanguage="en">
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
        <translation>ذکر بعدی</translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Settings &amp;&amp; About</source>
        <translation>تنظیمات و درباره</translation>
    </message>
    <message>
        <extracomment>Caption of the box shown when thekr.txt cannot be read.</extracomment>
        <source>Error</source>
        <translation>خطا</translation>
    </message>
    <message>
        <source>thekr.txt file is missing. Redownload the package please, or create it.</source>
        <translation>فایل thekr.txt پیدا نشد. لطفاً برنامه را دوباره بارگیری کنید یا این فایل را بسازید.</translation>
    </message>
    <message>
        <extracomment>A desktop notification, sent once when the desktop shows no tray icons.</extracomment>
        <source>This desktop shows no tray icons. Start El-Nuvareth again from the applications menu to open its settings.</source>
        <translation>این میزکار نمادهای ناحیهٔ اعلان‌ها را نشان نمی‌دهد. برای باز کردن تنظیمات، النوفاریث را دوباره از منوی برنامه‌ها اجرا کنید.</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <extracomment>Accessible name of the bubble&apos;s picture.</extracomment>
        <source>Bubble</source>
        <translation>حباب یادآوری</translation>
    </message>
    <message>
        <extracomment>Accessible name of the box holding the line.</extracomment>
        <source>Reminder</source>
        <translation>ذکر</translation>
    </message>
    <message>
        <extracomment>Accessible name of the chevron that sends the bubble away.</extracomment>
        <source>Close</source>
        <translation>بستن</translation>
    </message>
    <message>
        <extracomment>The chevron&apos;s default action, as a screen reader names it.</extracomment>
        <source>Press</source>
        <translation>فشردن</translation>
    </message>
    <message>
        <source>The bubble window could not be created</source>
        <translation>پنجرهٔ حباب ساخته نشد</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <extracomment>The settings window&apos;s caption; the arrow points at the close button.</extracomment>
        <source>Settings  | It will auto save when you click ---~&gt;</source>
        <translation>تنظیمات  | هنگام بستن خودکار ذخیره می‌شود</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>صداها</translation>
    </message>
    <message>
        <extracomment>The sound played when a line comes in; in the group of sounds.</extracomment>
        <source>Poping IN</source>
        <translation>صدای آمدن</translation>
    </message>
    <message>
        <extracomment>The sound played when a line goes out; in the group of sounds.</extracomment>
        <source>Poping OUT</source>
        <translation>صدای رفتن</translation>
    </message>
    <message>
        <extracomment>The browse buttons.</extracomment>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse for the in-sound</source>
        <translation>انتخاب صدای آمدن</translation>
    </message>
    <message>
        <source>Browse for the out-sound</source>
        <translation>انتخاب صدای رفتن</translation>
    </message>
    <message>
        <source>Browse for the sound played when a line comes in</source>
        <translation>انتخاب صدایی که با آمدن ذکر پخش می‌شود</translation>
    </message>
    <message>
        <source>Browse for the sound played when a line goes out</source>
        <translation>انتخاب صدایی که با رفتن ذکر پخش می‌شود</translation>
    </message>
    <message>
        <source>Mute all sounds.</source>
        <translation>بی‌صدا کردن همهٔ صداها</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>گزینه‌های دیگر</translation>
    </message>
    <message>
        <extracomment>Windows only.</extracomment>
        <source>Run with Windows - Uncheck to disable!</source>
        <translation>اجرای خودکار با شروع ویندوز</translation>
    </message>
    <message>
        <extracomment>Linux only: starting with the user&apos;s desktop session.</extracomment>
        <source>Run at login - Uncheck to disable!</source>
        <translation>اجرای خودکار هنگام ورود به سیستم</translation>
    </message>
    <message>
        <extracomment>Reads with the number box and the next word: &quot;Every 5 minutes&quot;.</extracomment>
        <source>Every</source>
        <translation>هر</translation>
    </message>
    <message numerus="yes">
        <extracomment>The word after the number box, in the form its number takes (the number is not in the text).</extracomment>
        <source>minutes</source>
        <translation>
            <numerusform>دقیقه</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Accessible name of the number box.</extracomment>
        <source>Minutes between lines</source>
        <translation>فاصلهٔ میان دو ذکر (دقیقه)</translation>
    </message>
    <message>
        <source>Wait while full screen or Do Not Disturb</source>
        <translation>تعویق ذکر در تمام‌صفحه یا «مزاحم نشوید»</translation>
    </message>
    <message>
        <source>Edit the phrases…</source>
        <translation>ویرایش اذکار…</translation>
    </message>
    <message>
        <extracomment>Caption of the box shown when no program opens thekr.txt.</extracomment>
        <source>Edit the phrases</source>
        <translation>ویرایش اذکار</translation>
    </message>
    <message>
        <extracomment>%1 is the full path of thekr.txt.</extracomment>
        <source>No program could open the phrases file. Open it in a text editor yourself:

%1</source>
        <translation>فایل اذکار به‌طور خودکار باز نشد. خودتان آن را در یک ویرایشگر متن باز کنید:

%1</translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Help &amp;&amp; About</source>
        <translation>راهنما و درباره</translation>
    </message>
    <message>
        <extracomment>Accessible name of the logo, which opens the program&apos;s page.</extracomment>
        <source>El-Nuvareth</source>
        <translation>النوفاریث</translation>
    </message>
    <message>
        <extracomment>The link to the page with new versions.</extracomment>
        <source>Updates?</source>
        <translation>نسخهٔ تازه؟</translation>
    </message>
    <message>
        <extracomment>Title of the browse dialog, where the face sets one.</extracomment>
        <source>Open</source>
        <translation>باز کردن</translation>
    </message>
    <message>
        <extracomment>Name of the browse dialog&apos;s one filter, which shows *.wav files.</extracomment>
        <source>Wav</source>
        <translation>فایل‌های صوتی WAV</translation>
    </message>
    <message>
        <extracomment>Told once a run when closing the window did not save the settings because settings.dat is another user&apos;s symbolic link.</extracomment>
        <source>The settings were not saved: settings.dat here is a symbolic link that another user made.</source>
        <translation>تنظیمات ذخیره نشد: settings.dat در اینجا پیوند نمادینی است که کاربر دیگری ساخته است.</translation>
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
        <translation>یادآور ذکر</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s Comment.</extracomment>
        <source>Show a line of remembrance text every five minutes</source>
        <translation>هر پنج دقیقه یک سطر ذکر نشان می‌دهد</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s action that opens the settings window.</extracomment>
        <source>Settings</source>
        <translation>تنظیمات</translation>
    </message>
    <message>
        <extracomment>The Comment of the entry that starts the program at login; it names no interval, which the user chooses.</extracomment>
        <source>A line of remembrance on the screen from time to time</source>
        <translation>هر از گاهی یک سطر ذکر روی صفحه</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s Keywords: words a menu search finds it by, each followed by a semicolon.</extracomment>
        <source>reminder;remembrance;dhikr;thikr;adhkar;tray;</source>
        <translation>ذکر;اذکار;یادآور;یادآوری;</translation>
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
        <translation>هر پنج دقیقه یک سطر ذکر</translation>
    </message>
    <message>
        <extracomment>The description&apos;s first paragraph.</extracomment>
        <source>El-Nuvareth lives in the notification area. Every five minutes it slides a speech bubble in at the bottom-right corner of the screen with one line of Arabic remembrance text, the lines taken in turn from a file of phrases that you can edit. A short sound marks the bubble&apos;s coming and going.</source>
        <translation>النوفاریث از ناحیهٔ اعلان‌ها کار می‌کند. هر پنج دقیقه حبابی به گوشهٔ پایین سمت راست صفحه می‌لغزد که سطری از اذکار عربی در آن است؛ سطرها به‌نوبت از فایل اذکاری برداشته می‌شوند که خودتان می‌توانید ویرایشش کنید. صدایی کوتاه آمدن و رفتن حباب را خبر می‌دهد.</translation>
    </message>
    <message>
        <extracomment>The description&apos;s second paragraph.</extracomment>
        <source>Its settings window picks the two sounds, mutes them, sets how many minutes pass between lines, and makes the program start at login. It speaks the system&apos;s language where it has a translation for it, its windows laid out right to left for the languages written that way.</source>
        <translation>در پنجرهٔ تنظیمات دو صدا را انتخاب می‌کنید یا بی‌صدایشان می‌کنید، فاصلهٔ میان دو ذکر را به دقیقه تعیین می‌کنید و می‌توانید برنامه را هنگام ورود به سیستم خودکار اجرا کنید. برنامه اگر ترجمه‌ای به زبان سیستم داشته باشد به همان زبان نمایش داده می‌شود، و در زبان‌های راست‌به‌چپ پنجره‌هایش نیز راست‌به‌چپ چیده می‌شوند.</translation>
    </message>
    <message>
        <extracomment>The screenshot&apos;s caption.</extracomment>
        <source>The reminder bubble at the bottom-right corner of the screen</source>
        <translation>حباب یادآوری در گوشهٔ پایین سمت راست صفحه</translation>
    </message>
</context>
<context>
    <name>Installer</name>
    <message>
        <extracomment>The check box on the installer&apos;s last page; ${APP_NAME} is the program&apos;s name.</extracomment>
        <source>Start ${APP_NAME} now</source>
        <comment>StartNow</comment>
        <translation>${APP_NAME} هم‌اکنون اجرا شود</translation>
    </message>
</context>
</TS>
