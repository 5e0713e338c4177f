#include "Unit3.h"

#include "accessibility.h"
#include "accessible_names.h"
#include "current_folder.h"
#include "digits.h"
#include "elide.h"
#include "error_box.h"
#include "link_colours.h"
#include "picture.h"
#include "reminder_list.h"
#include "resource_ids.h"
#include "screen_facts.h"
#include "translations.h"
#include "utf8.h"
#include "web_addresses.h"
#include "wide.h"
#include "window_object.h"
#include "window_placement.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

TForm3* Form3 = nullptr;
elnuv::SettingsState* Settings = nullptr;

namespace {

const wchar_t* const kWindowClass = L"ElNuvarethSettings";
const wchar_t* const kCaption = L"Settings  | It will auto save when you click ---~>";
const wchar_t* const kEditPhrases = L"Edit the phrases\u2026";
// Said when no program opens thekr.txt; its full path follows.
const wchar_t* const kPhrasesNotOpenedCaption = L"Edit the phrases";
const wchar_t* const kPhrasesNotOpened =
    L"No program could open the phrases file. Open it in a text editor yourself:\n\n%1";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
// The design's client size, in pixels at 96 DPI.
constexpr SIZE kClientSize{290, 404};
// The up-down arrows' share of the spin box's width.
constexpr int kSpinButtonsWidth = 16;

// Where each control lies, in pixels at 96 DPI: a group box's controls from
// the group box's top-left corner, the group boxes from the window's.
struct Place {
    HWND TForm3::*control;
    HWND TForm3::*group;
    RECT design; // left, top, width, height
    // A caption that grows to the right where a wider font stands in for Tahoma.
    bool caption = false;
};

const Place kPlaces[] = {
    {&TForm3::GroupBox1, nullptr, {8, 8, 273, 97}},
    {&TForm3::Label1, &TForm3::GroupBox1, {24, 24, 46, 13}, true},
    {&TForm3::Label2, &TForm3::GroupBox1, {24, 48, 56, 13}, true},
    {&TForm3::Edit1, &TForm3::GroupBox1, {86, 21, 121, 21}},
    {&TForm3::Edit2, &TForm3::GroupBox1, {86, 46, 121, 21}},
    {&TForm3::Button1, &TForm3::GroupBox1, {213, 21, 36, 21}},
    {&TForm3::Button2, &TForm3::GroupBox1, {213, 46, 36, 21}},
    {&TForm3::CheckBox2, &TForm3::GroupBox1, {86, 73, 89, 17}, true},
    {&TForm3::GroupBox2, nullptr, {8, 111, 273, 132}},
    {&TForm3::CheckBox1, &TForm3::GroupBox2, {24, 24, 221, 17}, true},
    {&TForm3::Label5, &TForm3::GroupBox2, {24, 50, 30, 13}},
    {&TForm3::SpinEdit1, &TForm3::GroupBox2, {58, 46, 49 - kSpinButtonsWidth, 21}},
    {&TForm3::SpinButtons1,
     &TForm3::GroupBox2,
     {58 + 49 - kSpinButtonsWidth, 46, kSpinButtonsWidth, 21}},
    {&TForm3::Label6, &TForm3::GroupBox2, {113, 50, 40, 13}, true},
    {&TForm3::CheckBox3, &TForm3::GroupBox2, {24, 72, 221, 17}, true},
    {&TForm3::Button3, &TForm3::GroupBox2, {24, 97, 121, 23}, true},
    {&TForm3::GroupBox3, nullptr, {8, 249, 275, 148}},
    {&TForm3::Image1, &TForm3::GroupBox3, {28, 18, 217, 97}},
    {&TForm3::Label3, &TForm3::GroupBox3, {28, 121, 155, 13}},
    {&TForm3::Label4, &TForm3::GroupBox3, {189, 121, 53, 13}, true},
};

// This window's texts in the user's language.
const wchar_t* tr(const wchar_t* source) {
    return translated(L"TForm3", source);
}

int scaled(LONG design, UINT dpi) {
    return MulDiv(static_cast<int>(design), static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

std::u16string address(const char* utf8) {
    return elnuv::utf8ToUtf16(utf8);
}

std::wstring textOf(HWND control) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    const int length = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// Setting an edit's text moves its caret to the end, which would fight the
// user's typing: only a text that differs is set.
void showText(HWND edit, const std::u16string& text) {
    if (textOf(edit) != wide(text.c_str()))
        SetWindowTextW(edit, wide(text.c_str()));
}

void showCheck(HWND box, bool checked) {
    SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool isChecked(HWND box) {
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

COLORREF toColorRef(elnuv::Rgb colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

elnuv::Rgb faceColour() {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return {GetRValue(face), GetGValue(face), GetBValue(face)};
}

std::optional<std::wstring> runWaveDialog(HWND owner) {
    std::wstring file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The filter's name, then its pattern, each ending in a null.
    const std::wstring filter = std::wstring(tr(L"Wav")) + L'\0' + L"*.wav" + L'\0';
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrTitle = tr(L"Open");
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    // The typed file need not exist; the program keeps its working folder,
    // where settings.dat and relative sound names are looked up.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    file.resize(std::wcslen(file.c_str()));
    return file;
}

bool openWithShell(HWND owner, const std::wstring& file) {
    // The user's choice for .txt files: Notepad unless they chose another.
    const HINSTANCE result =
        ShellExecuteW(owner, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace

// The maker's logo, drawn stretched with its transparency onto the face. The
// stretched copy is kept for the size it was last drawn at.
class SettingsLogo {
public:
    SettingsLogo() : design_(loadPngResource(GetModuleHandleW(nullptr), IDR_LOGO_PNG)) {}
    ~SettingsLogo() {
        if (bitmap_)
            DeleteObject(bitmap_);
    }
    SettingsLogo(const SettingsLogo&) = delete;
    SettingsLogo& operator=(const SettingsLogo&) = delete;

    void draw(HDC dc, const RECT& area) {
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        if (!design_ || width <= 0 || height <= 0)
            return;
        if (!bitmap_ || size_.cx != width || size_.cy != height) {
            if (bitmap_)
                DeleteObject(bitmap_);
            bitmap_ = createPictureBitmap(scaledPicture(*design_, width, height));
            size_ = {width, height};
        }
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(source, bitmap_);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, area.left, area.top, width, height, source, 0, 0, width, height, blend);
        SelectObject(source, old);
        DeleteDC(source);
    }

private:
    std::optional<Picture> design_;
    HBITMAP bitmap_ = nullptr;
    SIZE size_{};
};

TForm3::TForm3(elnuv::SettingsState& settings, HWND owner)
    : Open(runWaveDialog), OpenDocument(openWithShell), settings_(settings), owner_(owner),
      logo_(std::make_unique<SettingsLogo>()) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX classes{sizeof classes,
                                 ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (!GetClassInfoExW(instance, kWindowClass, &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        RegisterClassExW(&windowClass);
    }
    // Owned by the main window: no taskbar button of its own.
    // Mirrored for a language written right to left, and its controls with it.
    CreateWindowExW(kExStyle | layoutExStyle(), kWindowClass, tr(kCaption), kStyle, 0, 0,
                    kClientSize.cx, kClientSize.cy, owner, nullptr, instance, this);
    if (!Handle)
        return;
    dpi_ = GetDpiForWindow(Handle);
    createControls();
    makeFonts();
    fitCaptions();
    resizeForDpi(nullptr);
    placeControls();

    // The controls follow the settings, also where the program changes them.
    following_ = settings_.subscribe([this](elnuv::SettingsState::Setting) { showSettings(); });
    FormCreate();
}

TForm3::~TForm3() {
    following_ = {};
    if (Handle) {
        SetWindowLongPtrW(Handle, GWLP_USERDATA, 0);
        DestroyWindow(Handle);
    }
    if (font_)
        DeleteObject(font_);
    if (linkFont_)
        DeleteObject(linkFont_);
}

void TForm3::createControls() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    int nextId = 100; // clear of IDOK and IDCANCEL, which Enter and Esc send
    const auto make = [&](HWND TForm3::*member, const wchar_t* windowClass, const wchar_t* text,
                          DWORD style, DWORD exStyle = 0) {
        this->*member = CreateWindowExW(
            exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, Handle,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)), instance, nullptr);
    };
    constexpr DWORD kLabel = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
    constexpr DWORD kLink = SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY;
    constexpr DWORD kEdit = WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;

    // Creation order is the tab order. Each field comes right after its
    // label, where screen readers look for the field's name.
    make(&TForm3::GroupBox1, WC_BUTTONW, tr(L"Sounds"), BS_GROUPBOX);
    make(&TForm3::Label1, WC_STATICW, tr(L"Poping IN"), kLabel);
    make(&TForm3::Edit1, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE);
    make(&TForm3::Label2, WC_STATICW, tr(L"Poping OUT"), kLabel);
    make(&TForm3::Edit2, WC_EDITW, L"", kEdit, WS_EX_CLIENTEDGE);
    make(&TForm3::Button1, WC_BUTTONW, L"...", WS_TABSTOP | BS_PUSHBUTTON);
    make(&TForm3::Button2, WC_BUTTONW, L"...", WS_TABSTOP | BS_PUSHBUTTON);
    make(&TForm3::CheckBox2, WC_BUTTONW, tr(L"Mute all sounds."), kCheck);
    make(&TForm3::GroupBox2, WC_BUTTONW, tr(L"Miscellaneous"), BS_GROUPBOX);
    make(&TForm3::CheckBox1, WC_BUTTONW, tr(L"Run with Windows - Uncheck to disable!"), kCheck);
    make(&TForm3::Label5, WC_STATICW, tr(L"Every"), kLabel);
    // The minutes in the locale's digits, which the arrows would not write:
    // the window writes them (showMinutes) and reads any digits typed.
    make(&TForm3::SpinEdit1, WC_EDITW, L"",
         kEdit | (numberDigits() == L"0123456789" ? ES_NUMBER : 0), WS_EX_CLIENTEDGE);
    make(&TForm3::SpinButtons1, UPDOWN_CLASSW, nullptr, UDS_ARROWKEYS | UDS_NOTHOUSANDS);
    make(&TForm3::Label6, WC_STATICW, L"", kLabel); // showMinutes() writes it
    make(&TForm3::CheckBox3, WC_BUTTONW, tr(L"Wait while full screen or Do Not Disturb"), kCheck);
    make(&TForm3::Button3, WC_BUTTONW, tr(kEditPhrases), WS_TABSTOP | BS_PUSHBUTTON);
    make(&TForm3::GroupBox3, WC_BUTTONW, tr(L"Help && About"), BS_GROUPBOX);
    make(&TForm3::Image1, WC_STATICW, nullptr, SS_OWNERDRAW | SS_NOTIFY);
    // A long address is drawn shortened in the middle; the whole one is its
    // text and its tip.
    const std::u16string webSite = address(elnuv::kWebSiteAddress);
    make(&TForm3::Label3, WC_STATICW, wide(webSite.c_str()), SS_OWNERDRAW | SS_NOTIFY);
    make(&TForm3::Label4, WC_STATICW, tr(L"Updates?"), kLink);

    // Right to left, the captions read so; the sound files' names stay left
    // to right, as paths are written.
    if (rightToLeft())
        for (HWND child = GetWindow(Handle, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            const LONG_PTR exStyle = GetWindowLongPtrW(child, GWL_EXSTYLE);
            SetWindowLongPtrW(child, GWL_EXSTYLE,
                              child == Edit1 || child == Edit2 ? exStyle & ~WS_EX_LAYOUTRTL
                                                               : exStyle | WS_EX_RTLREADING);
        }

    SendMessageW(SpinButtons1, UDM_SETBUDDY, reinterpret_cast<WPARAM>(SpinEdit1), 0);
    SendMessageW(SpinButtons1, UDM_SETRANGE32, elnuv::kMinEveryMinutes, elnuv::kMaxEveryMinutes);

    // Screen readers name each field by its caption, and the browse buttons,
    // which show only "...", by what they browse for.
    annotateAccessible(Edit1, {.nameFrom = Label1});
    annotateAccessible(Edit2, {.nameFrom = Label2});
    annotateAccessible(SpinEdit1, {.nameFrom = Label5});
    annotateAccessible(Button1, {.name = tr(accessible_names::kBrowseInSound)});
    annotateAccessible(Button2, {.name = tr(accessible_names::kBrowseOutSound)});

    for (HWND pointer : {Image1, Label3, Label4})
        SetWindowSubclass(pointer, pointerProc, 0, reinterpret_cast<DWORD_PTR>(this));

    Label3Tip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, Handle, nullptr, instance, nullptr);
    TOOLINFOW tip{};
    tip.cbSize = TTTOOLINFOW_V2_SIZE; // understood by every version of the controls
    tip.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tip.hwnd = Handle;
    tip.uId = reinterpret_cast<UINT_PTR>(Label3);
    tip.lpszText = const_cast<wchar_t*>(wide(webSite.c_str()));
    SendMessageW(Label3Tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
}

void TForm3::makeFonts() {
    const auto tahoma = [this](int weight, bool underline) {
        return CreateFontW(-scaled(11, dpi_), 0, 0, 0, weight, FALSE, underline, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    };
    const HFONT oldFont = font_;
    const HFONT oldLinkFont = linkFont_;
    font_ = tahoma(FW_NORMAL, false);
    linkFont_ = tahoma(FW_BOLD, true);
    for (HWND child = GetWindow(Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(
            child, WM_SETFONT,
            reinterpret_cast<WPARAM>(child == Label3 || child == Label4 ? linkFont_ : font_),
            FALSE);
    if (oldFont)
        DeleteObject(oldFont);
    if (oldLinkFont)
        DeleteObject(oldLinkFont);
}

namespace {

RECT designOf(HWND TForm3::*control) {
    for (const Place& place : kPlaces)
        if (place.control == control)
            return place.design;
    return {0, 0, kClientSize.cx, kClientSize.cy};
}

} // namespace

void TForm3::fitCaptions() {
    labelsOver_ = 0;
    everyOver_ = 0;
    wider_ = 0;
    // The design's English captions keep its places, whatever the font.
    if (!translating())
        return;
    const auto beyond = [this](HWND control, LONG room) {
        const int needed =
            MulDiv(captionWidth(control), USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi_));
        return std::max(0, needed - static_cast<int>(room));
    };
    everyOver_ = beyond(Label5, designOf(&TForm3::Label5).right);
    for (const Place& place : kPlaces) {
        if (!place.caption)
            continue;
        const HWND control = this->*place.control;
        if (control == Label1 || control == Label2) {
            // Up to the sound names, which move right (and narrow) for them.
            const LONG room = designOf(&TForm3::Edit1).left - place.design.left;
            labelsOver_ = std::max(labelsOver_, beyond(control, room));
        } else {
            const RECT group = designOf(place.group);
            wider_ = std::max(wider_, beyond(control, group.right - place.design.left - 4));
        }
    }
}

RECT TForm3::fittedDesign(HWND TForm3::*control) const {
    RECT r = designOf(control);
    if (control == &TForm3::GroupBox1 || control == &TForm3::GroupBox2 ||
        control == &TForm3::GroupBox3)
        r.right += wider_;
    else if (control == &TForm3::Edit1 || control == &TForm3::Edit2) {
        r.left += labelsOver_;
        r.right += wider_ - labelsOver_;
    } else if (control == &TForm3::Button1 || control == &TForm3::Button2)
        r.left += wider_;
    else if (control == &TForm3::Image1)
        r.left += wider_ / 2;
    else if (control == &TForm3::Label5)
        r.right += everyOver_;
    else if (control == &TForm3::SpinEdit1 || control == &TForm3::SpinButtons1 ||
             control == &TForm3::Label6)
        r.left += everyOver_;
    return r;
}

void TForm3::placeControls() {
    for (const Place& place : kPlaces) {
        RECT r = fittedDesign(place.control);
        RECT group{0, 0, kClientSize.cx + wider_, kClientSize.cy};
        if (place.group) {
            group = fittedDesign(place.group);
            r.left += group.left;
            r.top += group.top;
        }
        // Right and bottom edges are scaled with the corners, so neighbours
        // that touch at 96 DPI still touch.
        const int left = scaled(r.left, dpi_);
        const int top = scaled(r.top, dpi_);
        const int right = scaled(r.left + r.right, dpi_);
        const int bottom = scaled(r.top + r.bottom, dpi_);
        const HWND control = this->*place.control;
        int width = right - left;
        if (place.caption) {
            int room = scaled(group.left + group.right, dpi_) - left - scaled(4, dpi_);
            if (control == Label1 || control == Label2)
                room = scaled(group.left + fittedDesign(&TForm3::Edit1).left, dpi_) - left;
            // The pace row's last word changes with the number: it has the
            // rest of the row.
            const int needed = control == Label6 ? room : captionWidth(control);
            width = elnuv::widthToFit(width, needed, room);
        }
        SetWindowPos(control, nullptr, left, top, width, bottom - top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(Handle, nullptr, TRUE);
}

int TForm3::captionWidth(HWND control) const {
    const std::wstring text = textOf(control);
    const HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // A check box's text follows its box and a gap.
    wchar_t windowClass[16] = {};
    GetClassNameW(control, windowClass, static_cast<int>(std::size(windowClass)));
    const bool checkBox = lstrcmpiW(windowClass, WC_BUTTONW) == 0;
    return static_cast<int>(size.cx) + (checkBox ? scaled(20, dpi_) : 0);
}

void TForm3::resizeForDpi(const RECT* suggested) {
    const SIZE client{scaled(kClientSize.cx + wider_, dpi_), scaled(kClientSize.cy, dpi_)};
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi_);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    int left = 0;
    int top = 0;
    if (suggested) {
        left = suggested->left;
        top = suggested->top;
    } else {
        flags |= SWP_NOMOVE;
    }
    SetWindowPos(Handle, nullptr, left, top, frame.right - frame.left, frame.bottom - frame.top,
                 flags);
    // Where the frame drawn differs from the one foreseen (a caption font of
    // another size), the client area is what must come out right.
    RECT got{};
    GetClientRect(Handle, &got);
    if (got.right != client.cx || got.bottom != client.cy)
        SetWindowPos(Handle, nullptr, 0, 0, frame.right - frame.left + client.cx - got.right,
                     frame.bottom - frame.top + client.cy - got.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm3::Show() {
    if (!Handle)
        return;
    if (IsWindowVisible(Handle)) {
        SetForegroundWindow(Handle);
        return;
    }
    if (!shownBefore_) {
        // The first time centred in the work area of the monitor the user is
        // at (not across two monitors); later wherever it was left.
        shownBefore_ = true;
        RECT frame{};
        GetWindowRect(Handle, &frame);
        const elnuv::ScreenRect placed =
            centredUnderPointer(systemScreen(), frame.right - frame.left, frame.bottom - frame.top);
        SetWindowPos(Handle, nullptr, placed.left, placed.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(Handle, SW_SHOW);
    SetForegroundWindow(Handle);
}

bool TForm3::HandleDialogMessage(MSG& msg) {
    return Handle && IsDialogMessageW(Handle, &msg);
}

void TForm3::showSettings() {
    showText(Edit1, settings_.inSound());
    showText(Edit2, settings_.outSound());
    showCheck(CheckBox2, settings_.muted());
    showCheck(CheckBox1, settings_.startWithSystem());
    showMinutes();
    showCheck(CheckBox3, settings_.waitWhileFullScreen());
    // The browse buttons stay enabled: a file can still be chosen while muted.
    EnableWindow(Edit1, settings_.namesEnabled());
    EnableWindow(Edit2, settings_.namesEnabled());
}

void TForm3::showMinutes() {
    SendMessageW(SpinButtons1, UDM_SETPOS32, 0, settings_.everyMinutes());
    // A number being typed is left alone while it reads as the live one.
    const std::u16string written =
        elnuv::writtenWithDigits(settings_.everyMinutes(), toU16(numberDigits()));
    if (textOf(SpinEdit1) != wide(written.c_str()))
        SetWindowTextW(SpinEdit1, wide(written.c_str()));
    // "1 minute", "2 minutes": the word in the form of the number shown.
    const wchar_t* word = translatedForCount(L"TForm3", L"minutes",
                                             static_cast<unsigned long>(settings_.everyMinutes()));
    if (textOf(Label6) != word)
        SetWindowTextW(Label6, word);
}

void TForm3::FormCreate() {
    // The live settings were read at start-up (start-with-system, then
    // settings.dat): the window only shows them, and reading the file again
    // would undo edits not saved yet.
    showSettings();
}

void TForm3::FormClose() {
    if (const char16_t* refused = settings_.save())
        showError(wide(refused));
}

std::optional<std::wstring> TForm3::browse() {
    std::optional<std::wstring> chosen;
    {
        const elnuv::CurrentFolderKept kept; // whatever the file dialog does
        chosen = Open(Handle);
    }
    if (chosen && chosen->empty())
        return std::nullopt;
    return chosen;
}

void TForm3::Button1Click() {
    if (const auto chosen = browse())
        settings_.setInSound(toU16(*chosen));
}

void TForm3::Button2Click() {
    if (const auto chosen = browse())
        settings_.setOutSound(toU16(*chosen));
}

void TForm3::Button3Click() {
    // The file the reminder lines come from; a save there shows at the next line.
    std::error_code error;
    const std::wstring file = std::filesystem::absolute(elnuv::kPhrasesFile, error).wstring();
    if (OpenDocument(Handle, file))
        return;
    std::wstring text = tr(kPhrasesNotOpened);
    if (const size_t at = text.find(L"%1"); at != std::wstring::npos)
        text.replace(at, 2, file);
    MessageBoxW(Handle, text.c_str(), tr(kPhrasesNotOpenedCaption),
                MB_ICONWARNING | MB_OK | messageBoxReading());
}

void TForm3::CheckBox1Click() {
    settings_.setStartWithSystem(isChecked(CheckBox1));
}

void TForm3::CheckBox2Click() {
    settings_.setMuted(isChecked(CheckBox2));
}

void TForm3::CheckBox3Click() {
    settings_.setWaitWhileFullScreen(isChecked(CheckBox3));
}

void TForm3::SpinEdit1Change() {
    // Live, like the sounds: the next wait takes it. A number being typed
    // that is out of range yet (an empty box, a 0) changes nothing; the box
    // shows the live value again when it loses the focus.
    if (const auto minutes =
            elnuv::parseEveryMinutes(elnuv::withLatinDigits(toU16(textOf(SpinEdit1)))))
        settings_.setEveryMinutes(*minutes);
}

void TForm3::Edit1Change() {
    settings_.setInSound(toU16(textOf(Edit1)));
}

void TForm3::Edit2Change() {
    settings_.setOutSound(toU16(textOf(Edit2)));
}

void TForm3::openAddress(const char* utf8Address) {
    // Whatever the shell answers, nothing is shown here.
    ShellExecuteW(owner_, L"open", wide(address(utf8Address).c_str()), nullptr, nullptr,
                  SW_SHOWMAXIMIZED);
}

void TForm3::Label3Click() {
    openAddress(elnuv::kWebSiteAddress);
}

void TForm3::Image1Click() {
    openAddress(elnuv::kProductPageAddress);
}

void TForm3::Label3MouseEnter() {
    label3Hot_ = true;
    InvalidateRect(Label3, nullptr, TRUE);
}

void TForm3::Label3MouseLeave() {
    label3Hot_ = false;
    InvalidateRect(Label3, nullptr, TRUE);
}

void TForm3::Label4MouseEnter() {
    label4Hot_ = true;
    InvalidateRect(Label4, nullptr, TRUE);
}

void TForm3::Label4MouseLeave() {
    label4Hot_ = false;
    InvalidateRect(Label4, nullptr, TRUE);
}

LRESULT TForm3::colourLink(HDC dc, HWND label) {
    // The design's navy and red on a light face; lighter ones on a dark face.
    const elnuv::Rgb face = faceColour();
    const elnuv::LinkColours colours = elnuv::linkColoursOn(face);
    const bool hot = label == Label3 ? label3Hot_ : label4Hot_;
    SetTextColor(dc, toColorRef(hot ? colours.hover : colours.rest));
    SetBkColor(dc, toColorRef(face));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void TForm3::drawLogo(const DRAWITEMSTRUCT& item) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    // Not mirrored with a window laid out right to left.
    const DWORD layout = GetLayout(item.hDC);
    if (layout & LAYOUT_RTL)
        SetLayout(item.hDC, layout | LAYOUT_BITMAPORIENTATIONPRESERVED);
    logo_->draw(item.hDC, item.rcItem);
    SetLayout(item.hDC, layout);
}

void TForm3::drawAddress(const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ oldFont = SelectObject(dc, linkFont_);
    colourLink(dc, Label3);
    SetBkMode(dc, TRANSPARENT);
    const std::u16string shown = elnuv::elideMiddle(
        toU16(textOf(Label3)), item.rcItem.right - item.rcItem.left,
        [dc](std::u16string_view text) {
            SIZE size{};
            GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()),
                                  static_cast<int>(text.size()), &size);
            return static_cast<int>(size.cx);
        });
    RECT area = item.rcItem;
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(shown.c_str()), static_cast<int>(shown.size()),
              &area, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

void TForm3::command(HWND control, WORD code) {
    if (control == Edit1 && code == EN_CHANGE)
        Edit1Change();
    else if (control == Edit2 && code == EN_CHANGE)
        Edit2Change();
    else if (control == SpinEdit1 && code == EN_CHANGE)
        SpinEdit1Change();
    else if (control == SpinEdit1 && code == EN_KILLFOCUS)
        showMinutes();
    else if (code != BN_CLICKED) // STN_CLICKED too
        return;
    else if (control == Button1)
        Button1Click();
    else if (control == Button2)
        Button2Click();
    else if (control == Button3)
        Button3Click();
    else if (control == CheckBox1)
        CheckBox1Click();
    else if (control == CheckBox2)
        CheckBox2Click();
    else if (control == CheckBox3)
        CheckBox3Click();
    else if (control == Label3 || control == Label4)
        Label3Click();
    else if (control == Image1)
        Image1Click();
}

LRESULT TForm3::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (lParam)
            command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        else if (LOWORD(wParam) == IDCANCEL) // Esc
            SendMessageW(Handle, WM_CLOSE, 0, 0);
        return 0;
    case WM_NOTIFY: {
        // An arrow (or the arrow keys in the box) steps the live minutes,
        // which the box then shows; the arrows keep no number of their own.
        const auto& notice = *reinterpret_cast<const NMUPDOWN*>(lParam);
        if (notice.hdr.hwndFrom != SpinButtons1 || notice.hdr.code != UDN_DELTAPOS)
            break;
        settings_.setEveryMinutes(std::clamp(settings_.everyMinutes() + notice.iDelta,
                                             elnuv::kMinEveryMinutes, elnuv::kMaxEveryMinutes));
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == Label3 || reinterpret_cast<HWND>(lParam) == Label4)
            return colourLink(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        break;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.hwndItem == Image1) {
            drawLogo(item);
            return TRUE;
        }
        if (item.hwndItem == Label3) {
            drawAddress(item);
            return TRUE;
        }
        break;
    }
    case WM_CLOSE:
        // Saved every time, then hidden, never destroyed: the window comes back
        // as it was.
        FormClose();
        ShowWindow(Handle, SW_HIDE);
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        // A new face colour: the controls take it, and the links and the
        // logo are drawn anew on it.
        for (HWND child = GetWindow(Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            SendMessageW(child, message, wParam, lParam);
        InvalidateRect(Handle, nullptr, TRUE);
        break;
    case WM_DPICHANGED:
        dpi_ = HIWORD(wParam);
        makeFonts();
        fitCaptions();
        resizeForDpi(reinterpret_cast<const RECT*>(lParam));
        placeControls();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Handle, message, wParam, lParam);
}

LRESULT CALLBACK TForm3::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = windowObject<TForm3>(window, message, lParam);
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    self->Handle = window; // known from the first message on, before CreateWindowEx returns
    return guarded([&] { return self->handle(message, wParam, lParam); });
}

// The logo and the link labels: a hand over them, and the links' colour
// follows the mouse in and out.
LRESULT CALLBACK TForm3::pointerProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR selfPointer) {
    auto* self = reinterpret_cast<TForm3*>(selfPointer);
    return guarded([&]() -> LRESULT {
        switch (message) {
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        case WM_MOUSEMOVE: {
            const bool hot = control == self->Label3   ? self->label3Hot_
                             : control == self->Label4 ? self->label4Hot_
                                                       : true;
            if (!hot) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, control, 0};
                TrackMouseEvent(&track);
                if (control == self->Label3)
                    self->Label3MouseEnter();
                else
                    self->Label4MouseEnter();
            }
            break;
        }
        case WM_MOUSELEAVE:
            if (control == self->Label3)
                self->Label3MouseLeave();
            else if (control == self->Label4)
                self->Label4MouseLeave();
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(control, pointerProc, 0);
            break;
        default:
            break;
        }
        return DefSubclassProc(control, message, wParam, lParam);
    });
}
