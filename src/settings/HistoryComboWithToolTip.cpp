/*
 * Keeps the combo box's list as a history stored in the profile. ReadHistory fills the list from a
 * section's values prefix0, prefix1 and so on, and records the section and prefix. AddToHistory
 * puts an entry on top without duplicates, and WriteHistory writes the list back to the recorded
 * section, so it does nothing until ReadHistory has run. Typed text is completed from the list:
 * PreTranslateMessage decides on each key whether the next edit update may complete, and the
 * reflected CBN_EDITUPDATE does the completing.
 */
#include "settings/HistoryComboWithToolTip.h"

#include "framework/WinApp.h"

namespace {
// Only the space character counts: tabs and other blanks are part of the text.
CString TrimSpaces(const wchar_t* text) {
    std::wstring value = text ? text : L"";
    // For example, "  5 min " gives "5 min"; text of spaces alone gives empty, which AddToHistory
    // refuses.
    size_t first = value.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return CString();
    size_t last = value.find_last_not_of(L' ');
    return CString(value.substr(first, last - first + 1));
}

// Stale items past the new end are looked for no further than this.
constexpr int kMaxStoredItems = 1000;
} // namespace

CHistoryComboWithToolTip::CHistoryComboWithToolTip(BOOL bAllowSortStyle)
    : m_bAllowSortStyle(bAllowSortStyle) {}

// For example, prefix "Time" and index 3 give "Time3".
CString CHistoryComboWithToolTip::ItemName(int index) const {
    CString name;
    name.Format(L"%s%d", m_strHistoryPrefix.GetString(), index);
    return name;
}

// The name of the value that holds the edit field's text: the key given to ReadHistory, else the
// prefix alone, else "Last".
CString CHistoryComboWithToolTip::CurrentTextName() const {
    if (!m_strCurrentTextKey.IsEmpty())
        return m_strCurrentTextKey;
    if (!m_strHistoryPrefix.IsEmpty())
        return m_strHistoryPrefix;
    return L"Last";
}

int CHistoryComboWithToolTip::AddToHistory(LPCTSTR text) {
    CString item = TrimSpaces(text);
    if (item.IsEmpty())
        return CB_ERR;
    int index = InsertString(0, item);
    // The search wraps around to the new top item; only an older copy goes.
    int older = FindStringExact(0, item);
    // The exact search of a combo box ignores case, so typing "abc" removes an older "ABC". The
    // list stays newest first.
    if (older != CB_ERR && older != 0)
        DeleteString(static_cast<UINT>(older));
    // Items are cut from the bottom: with a limit of 10 and 11 items, the one at index 10 goes.
    for (int excess = GetCount() - m_nHistoryLimit; excess > 0; --excess)
        DeleteString(static_cast<UINT>(m_nHistoryLimit));
    SetCurSel(index);
    return index;
}

void CHistoryComboWithToolTip::AddCurrentTextToHistory(BOOL bSkipEmpty) {
    CString text = GetWindowText();
    if (bSkipEmpty && text.IsEmpty())
        return;
    AddToHistory(text);
}

CString CHistoryComboWithToolTip::ReadHistory(LPCTSTR section, LPCTSTR prefix,
                                              BOOL bRememberCurrentText, LPCTSTR currentTextKey) {
    // Without a section or prefix, the list and the recorded section stay as they were.
    if (!section || !prefix || !*section)
        return CString();
    ResetContent();
    m_strHistorySection = section;
    m_strHistoryPrefix = prefix;
    m_strCurrentTextKey = currentTextKey ? currentTextKey : L"";
    m_bRememberCurrentText = bRememberCurrentText;

    CWinApp* app = AfxGetApp();
    CString value;
    // Reading stops at the first empty value, so a gap ends the history.
    for (int i = 0; i < m_nHistoryLimit; ++i) {
        value = app->GetProfileString(m_strHistorySection, ItemName(i));
        if (value.IsEmpty())
            break;
        AddString(value);
    }
    if (m_bRememberCurrentText) {
        value = app->GetProfileString(m_strHistorySection, CurrentTextName());
        if (!value.IsEmpty()) {
            // A remembered text that no item matches is still shown in the edit field.
            int match = FindStringExact(-1, value);
            if (match != CB_ERR)
                SetCurSel(match);
            else if (GetStyle() & CBS_DROPDOWN)
                SetWindowText(value);
        }
    }
    return value;
}

void CHistoryComboWithToolTip::WriteHistory(BOOL bAddCurrentText) {
    if (m_strHistorySection.IsEmpty())
        return;
    if (bAddCurrentText)
        AddCurrentTextToHistory(TRUE);
    CWinApp* app = AfxGetApp();
    int count = GetCount();
    // At most one item past the limit is written.
    if (count > m_nHistoryLimit + 1)
        count = m_nHistoryLimit + 1;
    CString item;
    for (int i = 0; i < count; ++i) {
        GetLBText(i, item);
        app->WriteProfileString(m_strHistorySection, ItemName(i), item);
    }
    // Older, longer lists leave items behind: remove them up to the first gap.
    for (int j = count; j < kMaxStoredItems; ++j) {
        CString name = ItemName(j);
        if (app->GetProfileString(m_strHistorySection, name).IsEmpty())
            break;
        // A null value makes WriteProfileString delete the entry.
        app->WriteProfileString(m_strHistorySection, name, nullptr);
    }
    if (m_bRememberCurrentText)
        app->WriteProfileString(m_strHistorySection, CurrentTextName(), GetWindowText());
}

BOOL CHistoryComboWithToolTip::PreCreateWindow(CREATESTRUCTW& cs) {
    // Sorting would break the newest-first order, so the style is removed unless the constructor
    // allowed it.
    if (!m_bAllowSortStyle)
        cs.style &= ~static_cast<LONG>(CBS_SORT);
    return CToolTipComboBox::PreCreateWindow(cs);
}

void CHistoryComboWithToolTip::PreSubclassWindow() {
    // A template may still ask for sorting; the list order would then no longer be the
    // history order. Say so while debugging; the style stays as the template has it.
    if (!m_bAllowSortStyle && (GetStyle() & CBS_SORT))
        OutputDebugStringW(L"WARNING: Creating History combo with CBS_SORT style\n");
    CToolTipComboBox::PreSubclassWindow();
}

BOOL CHistoryComboWithToolTip::PreTranslateMessage(MSG* pMsg) {
    if (m_bAutoCompleteOn && pMsg->message == WM_KEYDOWN) {
        // Deleting must not bring back what was just deleted.
        m_bCompleteNextEdit = TRUE;
        // After a deletion the edit field keeps what was typed, without completing it.
        if (pMsg->wParam == VK_DELETE || pMsg->wParam == VK_BACK)
            m_bCompleteNextEdit = FALSE;
    }
    return CToolTipComboBox::PreTranslateMessage(pMsg);
}

BOOL CHistoryComboWithToolTip::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                             LRESULT* pResult) {
    // Returning TRUE keeps this notification from the parent.
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_EDITUPDATE) {
        OnEditUpdateReflect();
        *pResult = 0;
        return TRUE;
    }
    return CToolTipComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CHistoryComboWithToolTip::OnEditUpdateReflect() {
    if (!m_bAutoCompleteOn || !m_bCompleteNextEdit)
        return;
    CString text = GetWindowText();
    int length = text.GetLength();
    DWORD selection = GetEditSel();
    bool hasSelection = selection != static_cast<DWORD>(CB_ERR);
    int start = LOWORD(selection);
    int end = HIWORD(selection);

    // SelectString selects the first item that begins with the typed text and puts that item's
    // whole text in the edit field. When no item matches, the typed text and its selection are put
    // back.
    if (SelectString(-1, text) == CB_ERR) {
        SetWindowText(text);
        if (hasSelection)
            SetEditSel(start, end);
    }
    // For example, typing "5 m" when an item reads "5 min" selects from 3 to the end, highlighting
    // "in". A selection ending inside the typed text is kept as the user made it.
    if (hasSelection && end < length)
        SetEditSel(start, end);
    else
        SetEditSel(length, -1);
}
