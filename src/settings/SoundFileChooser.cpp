#include "settings/SoundFileChooser.h"

#include "framework/FileDialog.h"
#include "settings/AlertSound.h"

namespace {
const wchar_t kBrowseTitle[] = L"Choose the Alert Sound";
const wchar_t kBrowseFilter[] = L"WAV sounds (*.wav)|*.wav|All files (*.*)|*.*||";

// The folder the dialog opens in for a file: the file's own, else the system's sounds.
CString BrowseFolder(const CString& file) {
    const size_t slash = file.str().find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        // A drive's root keeps its backslash: "C:" alone is the drive's current folder.
        const CString folder = file.Left(static_cast<int>(slash == 2 ? slash + 1 : slash));
        const DWORD attributes = ::GetFileAttributesW(folder);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return folder;
    }
    wchar_t windows[MAX_PATH] = L"";
    const UINT length = ::GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return CString();
    return CString(windows) + L"\\Media";
}
} // namespace

namespace SoundFileChooser {

CString Choose(CWnd* parent, const CString& typed) {
    const CString current = CAlertSound::FullPath(typed);
    const CString folder = BrowseFolder(current);
    // The dialog opens in the folder, with the current file's name ready when it lies there.
    const size_t slash = current.str().find_last_of(L"\\/");
    const bool inFolder = slash != std::wstring::npos &&
                          current.Left(static_cast<int>(slash == 2 ? slash + 1 : slash)) == folder;
    const CString name = inFolder ? current.Mid(static_cast<int>(slash + 1)) : CString();
    // The current folder is the program's, not the dialog's: a relative path typed later means
    // the same file as before.
    CFileDialog dialog(TRUE, L"wav", name,
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       kBrowseFilter, parent);
    dialog.m_ofn.lpstrTitle = kBrowseTitle;
    dialog.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.GetPathName();
}

} // namespace SoundFileChooser
