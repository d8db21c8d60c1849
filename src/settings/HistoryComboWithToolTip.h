// CHistoryComboWithToolTip: a drop-down combo box that remembers the texts entered into it. It
// keeps a most-recently-used list in the registry profile (item 0 the most recent), puts each
// accepted text at the top, drops duplicates and the oldest entries, restores the text that was
// current when the list was stored, and completes the text being typed from the list.
#pragma once

#include "settings/ToolTipComboBox.h"

class CHistoryComboWithToolTip : public CToolTipComboBox {
public:
    explicit CHistoryComboWithToolTip(BOOL bAllowSortStyle = FALSE);

    // Puts a text, trimmed of spaces, at the top; its index (0), or CB_ERR for an empty text.
    int AddToHistory(LPCTSTR text);
    void AddCurrentTextToHistory(BOOL bSkipEmpty);
    // Binds the list to a place in the profile and fills it from there.
    CString ReadHistory(LPCTSTR section, LPCTSTR prefix, BOOL bRememberCurrentText,
                        LPCTSTR currentTextKey);
    // Stores the list, and the current text if it is remembered, at the bound place.
    void WriteHistory(BOOL bAddCurrentText);

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CString m_strHistorySection;
    CString m_strHistoryPrefix;
    CString m_strCurrentTextKey;
    BOOL m_bRememberCurrentText = TRUE;
    BOOL m_bAutoCompleteOn = TRUE;
    BOOL m_bCompleteNextEdit = TRUE;
    int m_nHistoryLimit = 20;
    BOOL m_bAllowSortStyle;

protected:
    void PreSubclassWindow() override;
    void OnEditUpdateReflect();

private:
    CString ItemName(int index) const;
    CString CurrentTextName() const;
};
