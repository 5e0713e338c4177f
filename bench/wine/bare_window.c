// The least a Win32 program does before it is seen: register a class, create
// one 250x150 popup window and show it. Under Wine, the time from its exec to
// the map of that window is Wine's own share of any program's start. It ends
// itself after a few seconds.
#include <windows.h>

static LRESULT CALLBACK proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_TIMER || msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE prev, PWSTR cmd, int show) {
    (void)prev, (void)cmd, (void)show;
    WNDCLASSW wc = {0};
    wc.lpfnWndProc = proc;
    wc.hInstance = inst;
    wc.lpszClassName = L"BareWindow";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"BareWindow", L"bare",
                             WS_POPUP, 100, 100, 250, 150, NULL, NULL, inst, NULL);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    SetTimer(w, 1, 4000, NULL);
    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}
