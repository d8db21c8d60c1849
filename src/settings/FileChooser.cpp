#include "settings/FileChooser.h"

#include "framework/FileDialog.h"
#include "settings/AlertSound.h"

namespace {
// Where the folder of a path ends; a drive's root keeps its backslash: "C:" alone is the drive's
// current folder.
size_t FolderLength(size_t slash) {
    return slash == 2 ? slash + 1 : slash;
}

// The folder of a file when it is there; else empty.
CString ExistingFolderOf(const CString& file) {
    const size_t slash = file.str().find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return CString();
    const CString folder = file.Left(static_cast<int>(FolderLength(slash)));
    const DWORD attributes = ::GetFileAttributesW(folder);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return folder;
    return CString();
}
} // namespace

namespace FileChooser {

CString Choose(CWnd* parent, const CString& typed, const Kind& kind) {
    const CString current = CAlertSound::FullPath(typed);
    const CString existing = ExistingFolderOf(current);
    const CString folder = existing.IsEmpty() ? kind.fallbackFolder : existing;
    // The dialog opens in the folder, with the current file's name ready when it lies there.
    const size_t slash = current.str().find_last_of(L"\\/");
    const bool inFolder = slash != std::wstring::npos &&
                          current.Left(static_cast<int>(FolderLength(slash))) == folder;
    const CString name = inFolder ? current.Mid(static_cast<int>(slash + 1)) : CString();
    // The current folder is the program's, not the dialog's: a relative path typed later means
    // the same file as before.
    CFileDialog dialog(TRUE, kind.extension, name,
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       kind.filter, parent);
    dialog.m_ofn.lpstrTitle = kind.title;
    dialog.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.GetPathName();
}

} // namespace FileChooser
