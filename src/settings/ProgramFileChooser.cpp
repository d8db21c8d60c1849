/*
 * Hands FileChooser::Choose the program dialog's title, filter and "exe" extension, with an empty
 * fourth field where the sound chooser passes a folder.
 */
#include "settings/ProgramFileChooser.h"

#include "settings/FileChooser.h"

namespace {
const wchar_t kBrowseTitle[] = L"Choose the Program to Run at Zero";
const wchar_t kBrowseFilter[] = L"Programs (*.exe)|*.exe|All files (*.*)|*.*||";
} // namespace

namespace ProgramFileChooser {

CString Choose(CWnd* parent, const CString& typed) {
    return FileChooser::Choose(parent, typed, {kBrowseTitle, kBrowseFilter, L"exe", CString()});
}

} // namespace ProgramFileChooser
