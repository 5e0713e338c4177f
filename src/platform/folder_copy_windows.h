#pragma once

#include "folder_copy_key.h"

#include <windows.h>

// One running copy per folder and user (folder_copy_key.h). The copy holds a
// Local\ mutex named after its folder and marks its main window with the
// folder's key; a later start in that folder finds the window, asks it to
// open the settings, and ends. Windows closes a mutex with the process that
// held it, so a crashed copy leaves nothing behind; one that hangs, or has
// no window yet, is given about 2 s, and then the new start runs beside it.
class FolderCopy {
public:
    // Sent to the running copy's main window: open the settings window.
    static constexpr UINT kShowSettingsMessage = WM_APP + 2;

    FolderCopy();
    ~FolderCopy();
    FolderCopy(const FolderCopy&) = delete;
    FolderCopy& operator=(const FolderCopy&) = delete;

    enum class Start { Run, HandedOver };
    // In the current folder: takes the folder's mutex, or hands over to the
    // copy that has it.
    Start start();

    // The main window, found by later starts in this folder.
    void markMainWindow(HWND window) const;

private:
    HWND runningCopysWindow() const;

    elnuv::FolderCopyKey key_;
    HANDLE mutex_ = nullptr;
};
