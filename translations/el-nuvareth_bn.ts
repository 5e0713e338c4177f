<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bn" sourcelanguage="en">
<context>
    <name>TForm1</name>
    <message>
        <extracomment>The tray icon&apos;s tooltip: the program&apos;s name.</extracomment>
        <source>El-Nuvareth</source>
        <translation>El-Nuvareth</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>প্রস্থান</translation>
    </message>
    <message>
        <extracomment>Shows the next line at once.</extracomment>
        <source>Go Next ~ </source>
        <translation>পরবর্তী জিকির</translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Settings &amp;&amp; About</source>
        <translation>সেটিংস ও পরিচিতি</translation>
    </message>
    <message>
        <extracomment>Caption of the box shown when thekr.txt cannot be read.</extracomment>
        <source>Error</source>
        <translation>ত্রুটি</translation>
    </message>
    <message>
        <source>thekr.txt file is missing. Redownload the package please, or create it.</source>
        <translation>thekr.txt ফাইলটি পাওয়া যাচ্ছে না। অনুগ্রহ করে প্রোগ্রামটি আবার ডাউনলোড করুন, অথবা ফাইলটি তৈরি করুন।</translation>
    </message>
    <message>
        <extracomment>A desktop notification, sent once when the desktop shows no tray icons.</extracomment>
        <source>This desktop shows no tray icons. Start El-Nuvareth again from the applications menu to open its settings.</source>
        <translation>এই ডেস্কটপে নোটিফিকেশন এলাকার আইকন দেখা যায় না। সেটিংস খুলতে অ্যাপ্লিকেশন মেনু থেকে El-Nuvareth আবার চালু করুন।</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <extracomment>Accessible name of the bubble&apos;s picture.</extracomment>
        <source>Bubble</source>
        <translation>জিকিরের বাবল</translation>
    </message>
    <message>
        <extracomment>Accessible name of the box holding the line.</extracomment>
        <source>Reminder</source>
        <translation>জিকির</translation>
    </message>
    <message>
        <extracomment>Accessible name of the chevron that sends the bubble away.</extracomment>
        <source>Close</source>
        <translation>বন্ধ করুন</translation>
    </message>
    <message>
        <extracomment>The chevron&apos;s default action, as a screen reader names it.</extracomment>
        <source>Press</source>
        <translation>চাপুন</translation>
    </message>
    <message>
        <source>The bubble window could not be created</source>
        <translation>বাবলের উইন্ডো তৈরি করা যায়নি</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <extracomment>The settings window&apos;s caption; the arrow points at the close button.</extracomment>
        <source>Settings  | It will auto save when you click ---~&gt;</source>
        <translation>সেটিংস  | বন্ধ করলে নিজে থেকেই সংরক্ষিত হয়</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>শব্দ</translation>
    </message>
    <message>
        <extracomment>The sound played when a line comes in; in the group of sounds.</extracomment>
        <source>Poping IN</source>
        <translation>আসার শব্দ</translation>
    </message>
    <message>
        <extracomment>The sound played when a line goes out; in the group of sounds.</extracomment>
        <source>Poping OUT</source>
        <translation>যাওয়ার শব্দ</translation>
    </message>
    <message>
        <extracomment>The browse buttons.</extracomment>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse for the in-sound</source>
        <translation>আসার শব্দ বেছে নিন</translation>
    </message>
    <message>
        <source>Browse for the out-sound</source>
        <translation>যাওয়ার শব্দ বেছে নিন</translation>
    </message>
    <message>
        <source>Browse for the sound played when a line comes in</source>
        <translation>জিকির আসার সময় যে শব্দ বাজে তা বেছে নিন</translation>
    </message>
    <message>
        <source>Browse for the sound played when a line goes out</source>
        <translation>জিকির চলে যাওয়ার সময় যে শব্দ বাজে তা বেছে নিন</translation>
    </message>
    <message>
        <source>Mute all sounds.</source>
        <translation>সব শব্দ বন্ধ রাখুন</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>অন্যান্য</translation>
    </message>
    <message>
        <extracomment>Windows only.</extracomment>
        <source>Run with Windows - Uncheck to disable!</source>
        <translation>উইন্ডোজের সাথে নিজে থেকে চালু হোক</translation>
    </message>
    <message>
        <extracomment>Linux only: starting with the user&apos;s desktop session.</extracomment>
        <source>Run at login - Uncheck to disable!</source>
        <translation>লগইন করলে নিজে থেকে চালু হোক</translation>
    </message>
    <message>
        <extracomment>Reads with the number box and the next word: &quot;Every 5 minutes&quot;.</extracomment>
        <source>Every</source>
        <translation>প্রতি</translation>
    </message>
    <message numerus="yes">
        <extracomment>The word after the number box, in the form its number takes (the number is not in the text).</extracomment>
        <source>minutes</source>
        <translation>
            <numerusform>মিনিটে</numerusform>
            <numerusform>মিনিটে</numerusform>
        </translation>
    </message>
    <message>
        <extracomment>Accessible name of the number box.</extracomment>
        <source>Minutes between lines</source>
        <translation>দুই জিকিরের মাঝের মিনিট</translation>
    </message>
    <message>
        <source>Wait while full screen or Do Not Disturb</source>
        <translation>পূর্ণ পর্দা বা ‘বিরক্ত করবেন না’ হলে অপেক্ষা করুক</translation>
    </message>
    <message>
        <source>Edit the phrases…</source>
        <translation>জিকির সম্পাদনা…</translation>
    </message>
    <message>
        <extracomment>Caption of the box shown when no program opens thekr.txt.</extracomment>
        <source>Edit the phrases</source>
        <translation>জিকির সম্পাদনা</translation>
    </message>
    <message>
        <extracomment>%1 is the full path of thekr.txt.</extracomment>
        <source>No program could open the phrases file. Open it in a text editor yourself:

%1</source>
        <translation>জিকিরের ফাইলটি নিজে থেকে খোলা গেল না। কোনো টেক্সট এডিটরে নিজেই খুলুন:

%1</translation>
    </message>
    <message>
        <extracomment>A doubled ampersand shows as one.</extracomment>
        <source>Help &amp;&amp; About</source>
        <translation>সহায়তা ও পরিচিতি</translation>
    </message>
    <message>
        <extracomment>Accessible name of the logo, which opens the program&apos;s page.</extracomment>
        <source>El-Nuvareth</source>
        <translation>El-Nuvareth</translation>
    </message>
    <message>
        <extracomment>The link to the page with new versions.</extracomment>
        <source>Updates?</source>
        <translation>নতুন সংস্করণ?</translation>
    </message>
    <message>
        <extracomment>Title of the browse dialog, where the face sets one.</extracomment>
        <source>Open</source>
        <translation>খুলুন</translation>
    </message>
    <message>
        <extracomment>Name of the browse dialog&apos;s one filter, which shows *.wav files.</extracomment>
        <source>Wav</source>
        <translation>WAV শব্দ ফাইল</translation>
    </message>
    <message>
        <extracomment>Told once a run when closing the window did not save the settings because settings.dat is another user&apos;s symbolic link.</extracomment>
        <source>The settings were not saved: settings.dat here is a symbolic link that another user made.</source>
        <translation>সেটিংস সংরক্ষিত হয়নি: এখানে settings.dat অন্য একজন ব্যবহারকারীর তৈরি একটি সিম্বলিক লিংক।</translation>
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
        <translation>জিকির রিমাইন্ডার</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s Comment.</extracomment>
        <source>Show a line of remembrance text every five minutes</source>
        <translation>প্রতি পাঁচ মিনিটে জিকিরের একটি লাইন দেখায়</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s action that opens the settings window.</extracomment>
        <source>Settings</source>
        <translation>সেটিংস</translation>
    </message>
    <message>
        <extracomment>The Comment of the entry that starts the program at login; it names no interval, which the user chooses.</extracomment>
        <source>A line of remembrance on the screen from time to time</source>
        <translation>মাঝে মাঝে পর্দায় জিকিরের একটি লাইন</translation>
    </message>
    <message>
        <extracomment>The menu entry&apos;s Keywords: words a menu search finds it by, each followed by a semicolon.</extracomment>
        <source>reminder;remembrance;dhikr;thikr;adhkar;tray;</source>
        <translation>জিকির;যিকির;zikir;dhikr;রিমাইন্ডার;স্মরণ;</translation>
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
        <translation>প্রতি পাঁচ মিনিটে জিকিরের একটি লাইন</translation>
    </message>
    <message>
        <extracomment>The description&apos;s first paragraph.</extracomment>
        <source>El-Nuvareth lives in the notification area. Every five minutes it slides a speech bubble in at the bottom-right corner of the screen with one line of Arabic remembrance text, the lines taken in turn from a file of phrases that you can edit. A short sound marks the bubble&apos;s coming and going.</source>
        <translation>El-Nuvareth নোটিফিকেশন এলাকা থেকে চলে। প্রতি পাঁচ মিনিটে পর্দার নিচের ডান কোণে একটি কথার বাবল ভেসে আসে, তাতে আরবি জিকিরের একটি লাইন থাকে; লাইনগুলো পালা করে নেওয়া হয় জিকিরের একটি ফাইল থেকে, যা আপনি নিজে সম্পাদনা করতে পারেন। বাবলটি আসা ও যাওয়ার সময় একটি ছোট শব্দ বাজে।</translation>
    </message>
    <message>
        <extracomment>The description&apos;s second paragraph.</extracomment>
        <source>Its settings window picks the two sounds, mutes them, sets how many minutes pass between lines, and makes the program start at login. It speaks the system&apos;s language where it has a translation for it, its windows laid out right to left for the languages written that way.</source>
        <translation>সেটিংস উইন্ডো থেকে আপনি শব্দ দুটি বেছে নিতে বা বন্ধ রাখতে, দুই জিকিরের মাঝে কত মিনিট যাবে তা ঠিক করতে এবং লগইন করলে প্রোগ্রামটি নিজে থেকে চালু হওয়ার ব্যবস্থা করতে পারেন। সিস্টেমের ভাষায় অনুবাদ থাকলে প্রোগ্রামটি সেই ভাষাতেই দেখা যায়, আর ডান থেকে বাঁয়ে লেখা ভাষায় এর উইন্ডোও ডান থেকে বাঁয়ে সাজানো হয়।</translation>
    </message>
    <message>
        <extracomment>The screenshot&apos;s caption.</extracomment>
        <source>The reminder bubble at the bottom-right corner of the screen</source>
        <translation>পর্দার নিচের ডান কোণে জিকিরের বাবল</translation>
    </message>
</context>
<context>
    <name>Installer</name>
    <message>
        <extracomment>The check box on the installer&apos;s last page; ${APP_NAME} is the program&apos;s name.</extracomment>
        <source>Start ${APP_NAME} now</source>
        <comment>StartNow</comment>
        <translation>${APP_NAME} এখনই চালু করুন</translation>
    </message>
</context>
</TS>
