// Building the settings window: its controls made and placed from the
// design it shares with the Qt face (Unit3.ui), at its DPI, with room for the
// captions of the user's language.
#include "Unit3.h"

#include "accessibility.h"
#include "accessible_names.h"
#include "design_placement.h"
#include "settings_design.h"
#include "translations.h"
#include "utf8.h"
#include "web_addresses.h"
#include "wide.h"
#include "window_text.h"

#include <commctrl.h>

#include <cstring>
#include <iterator>
#include <vector>

namespace {

const wchar_t* const kWindowClass = L"ElNuvarethSettings";
const wchar_t* const kCaption = L"Settings  | It will auto save when you click ---~>";
const wchar_t* const kEditPhrases = L"Edit the phrases\u2026";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
namespace design = elnuv::design::TForm3; // Unit3.ui's places, shared with the Qt face
// The up-down arrows' share of the spin box's width.
constexpr int kSpinButtonsWidth = 16;

constexpr DWORD kLabel = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kLink = SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY;
constexpr DWORD kOwnerDrawn = SS_OWNERDRAW | SS_NOTIFY;
constexpr DWORD kEdit = WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
// The arrows write no number: the window writes it, in the locale's digits
// (showMinutes).
constexpr DWORD kSpinButtons = UDS_ARROWKEYS | UDS_NOTHOUSANDS;

// Each control: the widget of the design it stands for (the spin box is its
// edit and its arrows together), how it makes room for a translated caption,
// and how it is made. Creation order is the tab order; each field comes right
// after its label, where screen readers look for the field's name.
struct Control {
    HWND TForm3::*member;
    const char* widget;
    elnuv::Fit fit;
    const wchar_t* windowClass;
    const wchar_t* text; // in English, shown translated
    DWORD style;
    DWORD exStyle = 0;
};

using enum elnuv::Fit;
const Control kControls[] = {
    {&TForm3::GroupBox1, "GroupBox1", Group, WC_BUTTONW, L"Sounds", BS_GROUPBOX},
    {&TForm3::Label1, "Label1", Label, WC_STATICW, L"Poping IN", kLabel},
    {&TForm3::Edit1, "Edit1", Name, WC_EDITW, nullptr, kEdit, WS_EX_CLIENTEDGE},
    {&TForm3::Label2, "Label2", Label, WC_STATICW, L"Poping OUT", kLabel},
    {&TForm3::Edit2, "Edit2", Name, WC_EDITW, nullptr, kEdit, WS_EX_CLIENTEDGE},
    {&TForm3::Button1, "Button1", Trailing, WC_BUTTONW, L"...", kButton},
    {&TForm3::Button2, "Button2", Trailing, WC_BUTTONW, L"...", kButton},
    {&TForm3::CheckBox2, "CheckBox2", Caption, WC_BUTTONW, L"Mute all sounds.", kCheck},
    {&TForm3::GroupBox2, "GroupBox2", Group, WC_BUTTONW, L"Miscellaneous", BS_GROUPBOX},
    {&TForm3::CheckBox1, "CheckBox1", Caption, WC_BUTTONW,
     L"Run with Windows - Uncheck to disable!", kCheck},
    {&TForm3::Label5, "Label5", Leading, WC_STATICW, L"Every", kLabel},
    // Digits only where the locale writes 0 to 9 (createControls).
    {&TForm3::SpinEdit1, "SpinEdit1", Following, WC_EDITW, nullptr, kEdit, WS_EX_CLIENTEDGE},
    {&TForm3::SpinButtons1, "SpinEdit1", Following, UPDOWN_CLASSW, nullptr, kSpinButtons},
    // Its word in the form of the number (showMinutes).
    {&TForm3::Label6, "Label6", Rest, WC_STATICW, nullptr, kLabel},
    {&TForm3::CheckBox3, "CheckBox3", Caption, WC_BUTTONW,
     L"Wait while full screen or Do Not Disturb", kCheck},
    {&TForm3::Button3, "Button3", Caption, WC_BUTTONW, kEditPhrases, kButton},
    {&TForm3::GroupBox3, "GroupBox3", Group, WC_BUTTONW, L"Help && About", BS_GROUPBOX},
    {&TForm3::Image1, "Image1", Centred, WC_STATICW, nullptr, kOwnerDrawn},
    // The address, drawn shortened in the middle where it is long.
    {&TForm3::Label3, "Label3", Fixed, WC_STATICW, nullptr, kOwnerDrawn},
    {&TForm3::Label4, "Label4", Caption, WC_STATICW, L"Updates?", kLink},
};

const design::Widget* widgetOf(HWND TForm3::*control) {
    for (const Control& c : kControls)
        if (c.member == control)
            for (const design::Widget& widget : design::kWidgets)
                if (std::strcmp(widget.name, c.widget) == 0)
                    return &widget;
    return nullptr;
}

// The index of a control's group box in kControls; -1 for the window's own controls.
int groupOf(HWND TForm3::*control) {
    const design::Widget* widget = widgetOf(control);
    if (widget && widget->parent)
        for (size_t i = 0; i < std::size(kControls); ++i)
            if (std::strcmp(kControls[i].widget, widget->parent) == 0)
                return static_cast<int>(i);
    return -1;
}

// Where a control lies in the design, in pixels at 96 DPI: a group box's
// controls from the group box's top-left corner, the group boxes from the
// window's.
elnuv::ScreenRect designOf(HWND TForm3::*control) {
    const design::Widget* widget = widgetOf(control);
    elnuv::ScreenRect r{widget->left, widget->top, widget->width, widget->height};
    if (control == &TForm3::SpinEdit1)
        r.width -= kSpinButtonsWidth;
    else if (control == &TForm3::SpinButtons1) {
        r.left += r.width - kSpinButtonsWidth;
        r.width = kSpinButtonsWidth;
    }
    return r;
}

// This window's texts in the user's language.
const wchar_t* tr(const wchar_t* source) {
    return translated(L"TForm3", source);
}

int scaled(LONG design, UINT dpi) {
    return MulDiv(static_cast<int>(design), static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

} // namespace

void TForm3::createWindow(HWND owner) {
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
                    design::kClientWidth, design::kClientHeight, owner, nullptr, instance, this);
}

void TForm3::createControls() {
    dpi_ = GetDpiForWindow(Handle);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    int nextId = 100; // clear of IDOK and IDCANCEL, which Enter and Esc send
    for (const Control& c : kControls)
        this->*c.member = CreateWindowExW(c.exStyle, c.windowClass, c.text ? tr(c.text) : nullptr,
                                          WS_CHILD | WS_VISIBLE | c.style, 0, 0, 0, 0, Handle,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)),
                                          instance, nullptr);
    if (numberDigits() == L"0123456789")
        SetWindowLongPtrW(SpinEdit1, GWL_STYLE,
                          GetWindowLongPtrW(SpinEdit1, GWL_STYLE) | ES_NUMBER);
    // The whole address is the text of its label and its tip.
    const std::u16string webSite = elnuv::utf8ToUtf16(elnuv::kWebSiteAddress);
    SetWindowTextW(Label3, wide(webSite.c_str()));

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

    makeFonts();
    layOut(nullptr);
}

void TForm3::makeFonts() {
    const auto tahoma = [this](int weight, bool underline) {
        return GdiObject<HFONT>(CreateFontW(-scaled(11, dpi_), 0, 0, 0, weight, FALSE, underline,
                                            FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                            DEFAULT_PITCH | FF_SWISS, L"Tahoma"));
    };
    // The old fonts go once the controls hold the new ones.
    GdiObject<HFONT> font = tahoma(FW_NORMAL, false);
    GdiObject<HFONT> linkFont = tahoma(FW_BOLD, true);
    for (HWND child = GetWindow(Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT,
                     reinterpret_cast<WPARAM>(child == Label3 || child == Label4 ? linkFont.get()
                                                                                 : font.get()),
                     FALSE);
    font_ = std::move(font);
    linkFont_ = std::move(linkFont);
}

void TForm3::layOut(const RECT* suggested) {
    std::vector<elnuv::DesignControl> controls;
    for (const Control& c : kControls) {
        const bool caption = c.fit == elnuv::Fit::Caption || c.fit == elnuv::Fit::Label ||
                             c.fit == elnuv::Fit::Leading;
        controls.push_back({designOf(c.member), groupOf(c.member), c.fit,
                            caption ? captionWidth(this->*c.member) : 0});
    }
    const elnuv::DesignPlacement placed =
        elnuv::placeDesign(controls, design::kClientWidth, design::kClientHeight,
                           static_cast<int>(dpi_), translating());
    resizeClient({placed.clientWidth, placed.clientHeight}, suggested);
    for (size_t i = 0; i < std::size(kControls); ++i) {
        const elnuv::ScreenRect& r = placed.places[i];
        SetWindowPos(this->*kControls[i].member, nullptr, r.left, r.top, r.width, r.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(Handle, nullptr, TRUE);
}

int TForm3::captionWidth(HWND control) const {
    const std::wstring text = windowText(control);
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

void TForm3::resizeClient(SIZE client, const RECT* suggested) {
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
