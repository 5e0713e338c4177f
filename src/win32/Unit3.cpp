#include "Unit3.h"

#include "digits.h"
#include "elide.h"
#include "error_box.h"
#include "link_colours.h"
#include "program_texts.h"
#include "screen_facts_windows.h"
#include "settings_logo.h"
#include "shell_open.h"
#include "translations.h"
#include "utf8.h"
#include "wave_file_dialog.h"
#include "web_addresses.h"
#include "wide.h"
#include "window_object.h"
#include "window_text.h"

#include <commctrl.h>

TForm3* Form3 = nullptr;
elnuv::SettingsState* Settings = nullptr;

namespace {

// This window's texts in the user's language.
const wchar_t* tr(const wchar_t* source) {
    return translated(L"TForm3", source);
}

std::u16string address(const char* utf8) {
    return elnuv::utf8ToUtf16(utf8);
}

// Setting an edit's text moves its caret to the end, which would fight the
// user's typing: only a text that differs is set.
void showText(HWND edit, const std::u16string& text) {
    if (windowText(edit) != wide(text.c_str()))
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

} // namespace

TForm3::TForm3(elnuv::SettingsState& settings, HWND owner)
    : Open(askForWaveFile), OpenDocument([](HWND window, const std::wstring& file) {
          return openWithShell(window, file);
      }),
      owner_(owner), logo_(std::make_unique<SettingsLogo>()) {
    createWindow(owner);
    if (!Handle)
        return;
    createControls();

    behaviour_.emplace(settings, [this](const elnuv::SettingsView& view) { showView(view); });
    FormCreate();
}

TForm3::~TForm3() {
    behaviour_.reset();
    if (Handle) {
        SetWindowLongPtrW(Handle, GWLP_USERDATA, 0);
        DestroyWindow(Handle);
    }
}

void TForm3::Show() {
    if (!Handle)
        return;
    if (IsWindowVisible(Handle)) {
        SetForegroundWindow(Handle);
        return;
    }
    // The first time centred in the work area of the monitor the user is at
    // (not across two monitors); later wherever it was left.
    const RECT work = systemScreen().underPointer().work;
    RECT frame{};
    GetWindowRect(Handle, &frame);
    if (const auto placed = behaviour_->placeAsShown(
            {work.left, work.top, work.right - work.left, work.bottom - work.top},
            frame.right - frame.left, frame.bottom - frame.top))
        SetWindowPos(Handle, nullptr, placed->left, placed->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(Handle, SW_SHOW);
    SetForegroundWindow(Handle);
}

bool TForm3::HandleDialogMessage(MSG& msg) {
    return Handle && IsDialogMessageW(Handle, &msg);
}

void TForm3::showView(const elnuv::SettingsView& view) {
    showText(Edit1, view.inSound);
    showText(Edit2, view.outSound);
    showCheck(CheckBox2, view.muted);
    showCheck(CheckBox1, view.startWithSystem);
    showMinutes(view.everyMinutes);
    showCheck(CheckBox3, view.waitWhileFullScreen);
    EnableWindow(Edit1, view.namesEnabled);
    EnableWindow(Edit2, view.namesEnabled);
}

void TForm3::showMinutes(int minutes) {
    SendMessageW(SpinButtons1, UDM_SETPOS32, 0, minutes);
    // In the locale's digits; a number being typed is left alone while it
    // reads as the live one.
    const std::u16string written = elnuv::writtenWithDigits(minutes, toU16(numberDigits()));
    if (windowText(SpinEdit1) != wide(written.c_str()))
        SetWindowTextW(SpinEdit1, wide(written.c_str()));
    // "1 minute", "2 minutes": the word in the form of the number shown.
    const wchar_t* word =
        translatedForCount(L"TForm3", L"minutes", static_cast<unsigned long>(minutes));
    if (windowText(Label6) != word)
        SetWindowTextW(Label6, word);
}

void TForm3::FormCreate() {
    showView(behaviour_->view());
}

void TForm3::FormClose() {
    if (const char16_t* refused = behaviour_->close())
        showError(wide(refused));
}

void TForm3::browse(elnuv::Cue which) {
    behaviour_->browseSound(which, [this]() -> std::optional<std::u16string> {
        if (const auto chosen = Open(Handle))
            return toU16(*chosen);
        return std::nullopt;
    });
}

void TForm3::Button1Click() {
    browse(elnuv::Cue::In);
}

void TForm3::Button2Click() {
    browse(elnuv::Cue::Out);
}

void TForm3::Button3Click() {
    const std::wstring file = behaviour_->phrasesFile().wstring();
    if (OpenDocument(Handle, file))
        return;
    std::wstring text = tr(wide(elnuv::texts::kPhrasesNotOpened));
    if (const size_t at = text.find(L"%1"); at != std::wstring::npos)
        text.replace(at, 2, file);
    MessageBoxW(Handle, text.c_str(), tr(wide(elnuv::texts::kPhrasesNotOpenedCaption)),
                MB_ICONWARNING | MB_OK | messageBoxReading());
}

void TForm3::CheckBox1Click() {
    behaviour_->setStartWithSystem(isChecked(CheckBox1));
}

void TForm3::CheckBox2Click() {
    behaviour_->setMuted(isChecked(CheckBox2));
}

void TForm3::CheckBox3Click() {
    behaviour_->setWaitWhileFullScreen(isChecked(CheckBox3));
}

void TForm3::SpinEdit1Change() {
    behaviour_->typeMinutes(elnuv::withLatinDigits(toU16(windowText(SpinEdit1))));
}

void TForm3::Edit1Change() {
    behaviour_->editSound(elnuv::Cue::In, toU16(windowText(Edit1)));
}

void TForm3::Edit2Change() {
    behaviour_->editSound(elnuv::Cue::Out, toU16(windowText(Edit2)));
}

void TForm3::openAddress(const char* utf8Address) {
    // Whatever the shell answers, nothing is shown here.
    openWithShell(owner_, wide(address(utf8Address).c_str()), SW_SHOWMAXIMIZED);
}

void TForm3::Label3Click() {
    openAddress(elnuv::kWebSiteAddress);
}

void TForm3::Image1Click() {
    openAddress(elnuv::kProductPageAddress);
}

void TForm3::Label3MouseEnter() {
    hover(Label3, true);
}

void TForm3::Label3MouseLeave() {
    hover(Label3, false);
}

void TForm3::Label4MouseEnter() {
    hover(Label4, true);
}

void TForm3::Label4MouseLeave() {
    hover(Label4, false);
}

void TForm3::hover(HWND link, bool on) {
    (link == Label3 ? label3Hot_ : label4Hot_) = on;
    InvalidateRect(link, nullptr, TRUE);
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
    const HGDIOBJ oldFont = SelectObject(dc, linkFont_.get());
    colourLink(dc, Label3);
    SetBkMode(dc, TRANSPARENT);
    const std::u16string shown = elnuv::elideMiddle(
        toU16(windowText(Label3)), item.rcItem.right - item.rcItem.left,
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
    if (!behaviour_) // the controls' own messages as they are made
        return;
    if (control == Edit1 && code == EN_CHANGE)
        Edit1Change();
    else if (control == Edit2 && code == EN_CHANGE)
        Edit2Change();
    else if (control == SpinEdit1 && code == EN_CHANGE)
        SpinEdit1Change();
    else if (control == SpinEdit1 && code == EN_KILLFOCUS)
        showMinutes(behaviour_->view().everyMinutes);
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
        // An arrow (or an arrow key in the box) steps the live minutes,
        // which the box then shows; the arrows keep no number of their own,
        // and the settings keep the minutes within their range.
        const auto& notice = *reinterpret_cast<const NMUPDOWN*>(lParam);
        if (notice.hdr.hwndFrom != SpinButtons1 || notice.hdr.code != UDN_DELTAPOS)
            break;
        behaviour_->setMinutes(behaviour_->view().everyMinutes + notice.iDelta);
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
        layOut(reinterpret_cast<const RECT*>(lParam));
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
