#include "settings/SoundFileChooser.h"

#include "settings/FileChooser.h"

#include <windows.h>

namespace {
const wchar_t kBrowseTitle[] = L"Choose the Alert Sound";
const wchar_t kBrowseFilter[] = L"WAV sounds (*.wav)|*.wav|All files (*.*)|*.*||";

// Where the dialog opens when no folder of a file is typed: the system's sounds.
CString MediaFolder() {
    wchar_t windows[MAX_PATH] = L"";
    const UINT length = ::GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return CString();
    return CString(windows) + L"\\Media";
}
} // namespace

namespace SoundFileChooser {

CString Choose(CWnd* parent, const CString& typed) {
    return FileChooser::Choose(parent, typed, {kBrowseTitle, kBrowseFilter, L"wav", MediaFolder()});
}

} // namespace SoundFileChooser
