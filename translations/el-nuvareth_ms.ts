<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ms" sourcelanguage="en">
<context>
    <name>TForm1</name>
    <message>
        <extracomment>The tray icon&apos;s tooltip: the program&apos;s name.</extracomment>
        <source>El-Nuvareth</source>
        <translation>El-Nuvareth</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Keluar</translation>
    </message>
    <message>
        <extracomment>Shows the next line at once.</extracomment>
        <source>Go Next ~ </source>
        <translation>Zikir seterusnya</translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Settings &amp;&amp; About</source>
        <translation>Tetapan dan Perihal</translation>
    </message>
    <message>
        <extracomment>Caption of the box shown when thekr.txt cannot be read.</extracomment>
        <source>Error</source>
        <translation>Ralat</translation>
    </message>
    <message>
        <source>thekr.txt file is missing. Redownload the package please, or create it.</source>
        <translation>Fail thekr.txt tiada. Sila muat turun semula program ini, atau cipta fail tersebut.</translation>
    </message>
    <message>
        <extracomment>A desktop notification, sent once when the desktop shows no tray icons.</extracomment>
        <source>This desktop shows no tray icons. Start El-Nuvareth again from the applications menu to open its settings.</source>
        <translation>Desktop ini tidak memaparkan ikon kawasan pemberitahuan. Jalankan semula El-Nuvareth dari menu aplikasi untuk membuka tetapannya.</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <extracomment>Accessible name of the bubble&apos;s picture.</extracomment>
        <source>Bubble</source>
        <translation>Gelembung peringatan</translation>
    </message>
    <message>
        <extracomment>Accessible name of the box holding the line.</extracomment>
        <source>Reminder</source>
        <translation>Zikir</translation>
    </message>
    <message>
        <extracomment>Accessible name of the chevron that sends the bubble away.</extracomment>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <extracomment>The chevron&apos;s default action, as a screen reader names it.</extracomment>
        <source>Press</source>
        <translation>Tekan</translation>
    </message>
    <message>
        <source>The bubble window could not be created</source>
        <translation>Tetingkap gelembung tidak dapat dicipta</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <extracomment>The settings window&apos;s caption; the arrow points at the close button.</extracomment>
        <source>Settings  | It will auto save when you click ---~&gt;</source>
        <translation>Tetapan  | Disimpan secara automatik apabila ditutup</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Bunyi</translation>
    </message>
    <message>
        <extracomment>The sound played when a line comes in; in the group of sounds.</extracomment>
        <source>Poping IN</source>
        <translation>Bunyi muncul</translation>
    </message>
    <message>
        <extracomment>The sound played when a line goes out; in the group of sounds.</extracomment>
        <source>Poping OUT</source>
        <translation>Bunyi hilang</translation>
    </message>
    <message>
        <extracomment>The browse buttons.</extracomment>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse for the in-sound</source>
        <translation>Pilih bunyi muncul</translation>
    </message>
    <message>
        <source>Browse for the out-sound</source>
        <translation>Pilih bunyi hilang</translation>
    </message>
    <message>
        <source>Browse for the sound played when a line comes in</source>
        <translation>Pilih bunyi yang dimainkan apabila zikir muncul</translation>
    </message>
    <message>
        <source>Browse for the sound played when a line goes out</source>
        <translation>Pilih bunyi yang dimainkan apabila zikir hilang</translation>
    </message>
    <message>
        <source>Mute all sounds.</source>
        <translation>Senyapkan semua bunyi</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Lain-lain</translation>
    </message>
    <message>
        <extracomment>Windows only.</extracomment>
        <source>Run with Windows - Uncheck to disable!</source>
        <translation>Mulakan automatik bersama Windows</translation>
    </message>
    <message>
        <extracomment>Linux only: starting with the user&apos;s desktop session.</extracomment>
        <source>Run at login - Uncheck to disable!</source>
        <translation>Mulakan automatik semasa log masuk</translation>
    </message>
    <message>
        <extracomment>Reads with the number box and the next word: &quot;Every 5 minutes&quot;.</extracomment>
        <source>Every</source>
        <translation>Setiap</translation>
    </message>
    <message numerus="yes">
        <extracomment>The word after the number box, in the form its number takes (the number is not in the text).</extracomment>
        <source>minutes</source>
        <translation>
            <numerusform>minit</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Accessible name of the number box.</extracomment>
        <source>Minutes between lines</source>
        <translation>Minit antara zikir</translation>
    </message>
    <message>
        <source>Wait while full screen or Do Not Disturb</source>
        <translation>Tangguh: skrin penuh, Jangan Ganggu</translation>
    </message>
    <message>
        <source>Edit the phrases…</source>
        <translation>Sunting zikir…</translation>
    </message>
    <message>
        <extracomment>Caption of the box shown when no program opens thekr.txt.</extracomment>
        <source>Edit the phrases</source>
        <translation>Sunting zikir</translation>
    </message>
    <message>
        <extracomment>%1 is the full path of thekr.txt.</extracomment>
        <source>No program could open the phrases file. Open it in a text editor yourself:

%1</source>
        <translation>Fail zikir tidak dapat dibuka secara automatik. Sila buka fail itu sendiri dalam penyunting teks:

%1</translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Help &amp;&amp; About</source>
        <translation>Bantuan dan Perihal</translation>
    </message>
    <message>
        <extracomment>Accessible name of the logo, which opens the program&apos;s page.</extracomment>
        <source>El-Nuvareth</source>
        <translation>El-Nuvareth</translation>
    </message>
    <message>
        <extracomment>The link to the page with new versions.</extracomment>
        <source>Updates?</source>
        <translation>Kemas kini?</translation>
    </message>
    <message>
        <extracomment>Title of the browse dialog, where the face sets one.</extracomment>
        <source>Open</source>
        <translation>Buka</translation>
    </message>
    <message>
        <extracomment>Name of the browse dialog&apos;s one filter, which shows *.wav files.</extracomment>
        <source>Wav</source>
        <translation>Fail bunyi WAV</translation>
    </message>
    <message>
        <extracomment>Told once a run when closing the window did not save the settings because settings.dat is another user&apos;s symbolic link.</extracomment>
        <source>The settings were not saved: settings.dat here is a symbolic link that another user made.</source>
        <translation>Tetapan tidak disimpan: settings.dat di sini ialah pautan simbolik yang dibuat oleh pengguna lain.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <extracomment>The menu entry&apos;s Name.</extracomment>
        <source>El-Nuvareth</source>
        <translation>El-Nuvareth</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s GenericName: what kind of program it is.</extracomment>
        <source>Remembrance Reminder</source>
        <translation>Peringatan Zikir</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s Comment.</extracomment>
        <source>Show a line of remembrance text every five minutes</source>
        <translation>Memaparkan satu baris zikir setiap lima minit</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s action that opens the settings window.</extracomment>
        <source>Settings</source>
        <translation>Tetapan</translation>
    </message>
    <message>
        <extracomment>The Comment of the entry that starts the program at login; it names no interval, which the user chooses.</extracomment>
        <source>A line of remembrance on the screen from time to time</source>
        <translation>Sebaris zikir di skrin dari semasa ke semasa</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s Keywords: words a menu search finds it by, each followed by a semicolon.</extracomment>
        <source>reminder;remembrance;dhikr;thikr;adhkar;tray;</source>
        <translation>zikir;peringatan;doa;wirid;dhikr;</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <extracomment>The software centre&apos;s name of the program.</extracomment>
        <source>El-Nuvareth</source>
        <translation>El-Nuvareth</translation>
    </message>
    <message>
        <extracomment>The software centre&apos;s one-line summary.</extracomment>
        <source>A line of remembrance text every five minutes</source>
        <translation>Satu baris zikir setiap lima minit</translation>
    </message>
    <message>
        <extracomment>The description&apos;s first paragraph.</extracomment>
        <source>El-Nuvareth lives in the notification area. Every five minutes it slides a speech bubble in at the bottom-right corner of the screen with one line of Arabic remembrance text, the lines taken in turn from a file of phrases that you can edit. A short sound marks the bubble&apos;s coming and going.</source>
        <translation>El-Nuvareth berjalan di kawasan pemberitahuan. Setiap lima minit, sebuah gelembung pertuturan meluncur masuk di penjuru kanan bawah skrin dengan satu baris zikir dalam bahasa Arab, yang diambil secara bergilir-gilir daripada fail zikir yang boleh anda sunting. Bunyi ringkas menandakan gelembung itu datang dan pergi.</translation>
    </message>
    <message>
        <extracomment>The description&apos;s second paragraph.</extracomment>
        <source>Its settings window picks the two sounds, mutes them, sets how many minutes pass between lines, and makes the program start at login. It speaks the system&apos;s language where it has a translation for it, its windows laid out right to left for the languages written that way.</source>
        <translation>Dalam tetingkap tetapan, anda boleh memilih kedua-dua bunyi, menyenyapkannya, menetapkan berapa minit antara zikir, dan menjadikan program bermula secara automatik semasa log masuk. Program ini menggunakan bahasa sistem jika terjemahannya tersedia, dan tetingkapnya disusun dari kanan ke kiri bagi bahasa yang ditulis begitu.</translation>
    </message>
    <message>
        <extracomment>The screenshot&apos;s caption.</extracomment>
        <source>The reminder bubble at the bottom-right corner of the screen</source>
        <translation>Gelembung peringatan di penjuru kanan bawah skrin</translation>
    </message>
</context>
<context>
    <name>Installer</name>
    <message>
        <extracomment>The check box on the installer&apos;s last page; ${APP_NAME} is the program&apos;s name.</extracomment>
        <source>Start ${APP_NAME} now</source>
        <comment>StartNow</comment>
        <translation>Jalankan ${APP_NAME} sekarang</translation>
    </message>
</context>
</TS>
