#include "Unit2.h"

#include "Unit1.h"
#include "accessibility.h"
#include "accessible_names.h"
#include "error_box.h"
#include "resource_ids.h"
#include "translations.h"
#include "wide.h"
#include "window_object.h"

#include <algorithm>
#include <commctrl.h>
#include <oleacc.h>

TForm2* Form2 = nullptr;

namespace {

constexpr wchar_t kClassName[] = L"ElNuvarethBubble";
constexpr wchar_t kClickAreaClass[] = L"ElNuvarethClickArea";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT_PTR kMemoSubclass = 1;
// A screen reader pressed the chevron.
constexpr UINT kPressChevron = WM_APP + 1;

// The design, in pixels at 96 DPI.
constexpr SIZE kBubbleSize{250, 150};
constexpr POINT kPictureAt{-1, -1};
constexpr RECT kMemo{25, 14, 25 + 191, 14 + 89};
constexpr RECT kLabel2{216, 32, 216 + 17, 32 + 57};
constexpr int kFontHeight = -11;

int scaled(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), 96);
}

void placeChild(HWND child, const RECT& design, UINT dpi) {
    const int left = scaled(design.left, dpi);
    const int top = scaled(design.top, dpi);
    SetWindowPos(child, nullptr, left, top, scaled(design.right, dpi) - left,
                 scaled(design.bottom, dpi) - top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void registerClasses(HINSTANCE instance, WNDPROC bubble, WNDPROC clickArea) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpfnWndProc = bubble;
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    wc.lpfnWndProc = clickArea;
    wc.hCursor = LoadCursorW(nullptr, IDC_HAND);
    wc.lpszClassName = kClickAreaClass;
    RegisterClassExW(&wc);
}

// The picture over the key colour, as the window of this size shows it.
HBITMAP renderBackground(const elnuv::Picture& design, int width, int height, UINT dpi) {
    const elnuv::Picture picture =
        elnuv::scaledPicture(design, scaled(design.width, dpi), scaled(design.height, dpi));
    const elnuv::Picture canvas = elnuv::placedOnCanvas(
        picture, width, height, scaled(kPictureAt.x, dpi), scaled(kPictureAt.y, dpi));
    return createPictureBitmap(elnuv::opaqueOverKey(canvas, opaquePixelOf(TForm2::kKeyColour)));
}

} // namespace

TForm2::TForm2(HINSTANCE instance, HWND owner, elnuv::ReminderList& lines, elnuv::CueSink& cues,
               const elnuv::CycleChoices& choices, elnuv::PaceClock& clock,
               const ScreenFacts& screen, QuietWatcher::ShellState shellState)
    : screen_(screen), cues_(cues),
      // Also called from the watcher's foreground hooks, through Windows' own
      // frames: an error is told here.
      quiet_(
          [this] {
              guarded([this] {
                  FullScreenMayHaveChanged();
                  return LRESULT{0};
              });
          },
          std::move(shellState)),
      cycle_(*this, lines, cues, clock, choices, quiet_),
      picture_(loadPngResource(instance, IDR_BUBBLE_PNG)) {
    registerClasses(instance, &TForm2::WindowProc, &TForm2::ClickAreaProc);
    // Never activated, by showing, moving or clicking; above other windows;
    // no taskbar button, being owned and a tool window.
    Handle = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                             kClassName, L"", WS_POPUP, 0, 0, kBubbleSize.cx, kBubbleSize.cy, owner,
                             nullptr, instance, this);
    if (!Handle)
        throw std::runtime_error("The bubble window could not be created");
    // The bare background is the key colour: neither seen nor hit.
    SetLayeredWindowAttributes(Handle, kKeyColour, 0, LWA_COLORKEY);
    quiet_.attach(Handle);

    // Centred, right to left, wrapping, and cut off where the box ends.
    Memo1 = CreateWindowExW(WS_EX_RTLREADING, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_CENTER, 0, 0, 0,
                            0, Handle, nullptr, instance, nullptr);
    SetWindowSubclass(Memo1, &TForm2::MemoProc, kMemoSubclass, 0);
    Label2 = CreateWindowExW(0, kClickAreaClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Handle,
                             nullptr, instance, this);
    // For screen readers: the bubble is an alert named with its line, the
    // chevron a button that closes it.
    annotateAccessible(Handle,
                       {.role = ROLE_SYSTEM_ALERT, .nameFrom = Memo1, .automationRoot = true});
    annotateAccessible(Memo1, {.name = translated(L"TForm2", accessible_names::kLineBox)});
    annotateAccessible(Label2, {.role = ROLE_SYSTEM_PUSHBUTTON,
                                .name = translated(L"TForm2", accessible_names::kClose),
                                .defaultAction = accessible_names::kPress,
                                .actionMessage = kPressChevron});
    Timer1 = std::make_unique<CycleTimer>(Handle, kTimerId, elnuv::interval::kDue);
    Layout(FrameDpi());
}

TForm2::~TForm2() {
    quiet_.detach();
    Timer1.reset();
    if (Handle)
        DestroyWindow(Handle);
}

UINT TForm2::FrameDpi() const {
    // The bubble belongs to the primary monitor's corner, where the main
    // window stands: it takes that monitor's scale, even while it waits
    // beyond the edge on another monitor or slides across to it.
    const UINT dpi = screen_.primary().dpi;
    return dpi ? dpi : 96;
}

void TForm2::Layout(UINT dpi) {
    if (dpi == 0)
        dpi = 96;
    dpi_ = dpi;
    width_ = scaled(kBubbleSize.cx, dpi);
    height_ = scaled(kBubbleSize.cy, dpi);
    SetWindowPos(Handle, nullptr, 0, 0, width_, height_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    placeChild(Memo1, kMemo, dpi);
    placeChild(Label2, kLabel2, dpi);

    GdiObject<HFONT> font(CreateFontW(scaled(kFontHeight, dpi), 0, 0, 0, FW_BOLD, FALSE, FALSE,
                                      FALSE, ARABIC_CHARSET, OUT_DEFAULT_PRECIS,
                                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      DEFAULT_PITCH | FF_SWISS, L"Tahoma"));
    SendMessageW(Memo1, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    font_ = std::move(font); // the old one once the text box holds the new

    // In high contrast the picture's colours would override the user's.
    highContrast_ = screen_.highContrast();
    background_.reset(picture_ && !highContrast_ ? renderBackground(*picture_, width_, height_, dpi)
                                                 : nullptr);
    memoBrush_.reset(CreateSolidBrush(MemoColour()));
    InvalidateRect(Handle, nullptr, FALSE);
    InvalidateRect(Label2, nullptr, FALSE);
}

COLORREF TForm2::MemoColour() const {
    return highContrast_ ? GetSysColor(COLOR_WINDOW) : kMemoColour;
}

COLORREF TForm2::TextColour() const {
    return highContrast_ ? GetSysColor(COLOR_WINDOWTEXT) : kTextColour;
}

void TForm2::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle, &ps);
    if (background_) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, background_.get());
        BitBlt(dc, 0, 0, width_, height_, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    } else {
        // Without its picture (or in high contrast) a plain box with a border.
        RECT all{0, 0, width_, height_};
        FillRect(dc, &all, memoBrush_.get());
        const GdiObject<HBRUSH> border(CreateSolidBrush(TextColour()));
        const int thick = std::max(1, scaled(1, dpi_));
        for (int i = 0; i < thick; ++i) {
            FrameRect(dc, &all, border.get());
            InflateRect(&all, -1, -1);
        }
    }
    EndPaint(Handle, &ps);
    FormPaint();
}

void TForm2::FormPaint() {
    // Only the first paint places the bubble; later ones just draw, so a
    // shown line stays where it is whatever asks for a repaint.
    cycle_.ensurePlaced();
}

void TForm2::Timer1Timer() {
    cycle_.tick();
}

void TForm2::Label2Click() {
    cycle_.closeEarly();
}

void TForm2::RequestNextLine() {
    cycle_.requestNextLine();
}

void TForm2::FullScreenMayHaveChanged() {
    cycle_.quietMayHaveChanged();
}

void TForm2::PlayCue(elnuv::Cue kind) {
    cues_.play(kind);
}

elnuv::BubbleArea TForm2::bubbleArea() const {
    // The primary monitor's corner, where the main window stands.
    return bubbleAreaOf(screen_.primary(), screen_.frameOverhang());
}

int TForm2::bubbleWidth() const {
    return width_;
}

int TForm2::bubbleHeight() const {
    return height_;
}

void TForm2::place(int left, int top) {
    SetWindowPos(Handle, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The slide holds up the message loop: paint each step now, or it is not
    // seen. The text box too: what of it came on screen is its own to paint,
    // and UpdateWindow paints the bubble alone.
    RedrawWindow(Handle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TForm2::showText(const std::u16string& text) {
    // The primary monitor's scale changed while the bubble was out of sight.
    if (FrameDpi() != dpi_)
        Layout(FrameDpi());
    SetWindowTextW(Memo1, reinterpret_cast<const wchar_t*>(text.c_str()));
    // Above whatever opened since the last line.
    SetWindowPos(Handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(Memo1, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Readers keep the name they were last told.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle, OBJID_CLIENT, CHILDID_SELF);
    // A line put in while the bubble is already in (the tray's "next line")
    // is announced now; otherwise once the bubble shows.
    line_ = reinterpret_cast<const wchar_t*>(text.c_str());
    if (IsWindowVisible(Handle))
        announceLine(Handle, line_);
}

void TForm2::showWindow() {
    ShowWindow(Handle, SW_SHOWNOACTIVATE);
    UpdateWindow(Handle);
    announceLine(Handle, line_);
}

void TForm2::hideWindow() {
    ShowWindow(Handle, SW_HIDE);
}

LRESULT CALLBACK TForm2::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = windowObject<TForm2>(window, message, lParam);
    if (!self || !self->Handle || !self->Timer1)
        return DefWindowProcW(window, message, wParam, lParam);
    return guarded([&] { return self->HandleMessage(message, wParam, lParam); });
}

LRESULT TForm2::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (quiet_.handleMessage(message, wParam))
        return 0;
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the paint covers it all
    case WM_PAINT:
        Paint();
        return 0;
    case WM_TIMER:
        if (wParam == Timer1->id()) {
            Timer1Timer();
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC: // a read-only EDIT asks here
        if (reinterpret_cast<HWND>(lParam) == Memo1) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, TextColour());
            SetBkColor(dc, MemoColour());
            return reinterpret_cast<LRESULT>(memoBrush_.get());
        }
        break;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        // High contrast switched, or its colours changed.
        if (screen_.highContrast() != highContrast_ || highContrast_)
            Layout(FrameDpi());
        break;
    case WM_DPICHANGED:
        // Not the monitor it is passing over: the primary one's scale, which
        // may have changed. Where it stands is the cycle's to say.
        if (FrameDpi() != dpi_)
            Layout(FrameDpi());
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Handle, message, wParam, lParam);
}

LRESULT CALLBACK TForm2::ClickAreaProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = windowObject<TForm2>(window, message, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        if (self && self->highContrast_) {
            self->PaintChevron(window);
        } else {
            // Unseen: the bubble's picture below shows through.
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (self) {
            self->labelPressed_ = true;
            SetCapture(window);
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!self || !self->labelPressed_)
            return 0;
        self->labelPressed_ = false;
        ReleaseCapture();
        // A click is a press and a release both on the chevron.
        RECT area;
        GetClientRect(window, &area);
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&area, at))
            return guarded([&] {
                self->Label2Click();
                return LRESULT{0};
            });
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (self)
            self->labelPressed_ = false;
        return 0;
    case kPressChevron:
        // Only a bubble that is in can be sent away.
        if (self && IsWindowVisible(self->Handle))
            return guarded([&] {
                self->Label2Click();
                return LRESULT{0};
            });
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void TForm2::PaintChevron(HWND window) {
    // The picture's chevron is left out with it: drawn in the text colour.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, memoBrush_.get());
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, std::max(1, scaled(2, dpi_)), TextColour()));
    HGDIOBJ old = SelectObject(dc, pen.get());
    const int w = area.right, h = area.bottom;
    const POINT points[] = {{w / 4, h / 3}, {w * 3 / 4, h / 2}, {w / 4, h * 2 / 3}};
    Polyline(dc, points, 3);
    SelectObject(dc, old);
    EndPaint(window, &ps);
}

LRESULT CALLBACK TForm2::MemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR) {
    switch (message) {
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT)
            break;
        SetCursor(LoadCursorW(nullptr, IDC_UPARROW));
        return TRUE;
    // The EDIT takes the focus on any press, which would activate the bubble
    // and take the keyboard from what the user was typing in.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_CONTEXTMENU:
        return 0;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
