#include "app/ButtonRowLayout.h"

#include "framework/Dpi.h"

#include <algorithm>

namespace {
CRect ChildRect(HWND child) {
    CRect rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool IsOfClass(HWND child, const wchar_t* name, LONG typeMask, LONG type) {
    wchar_t className[16] = L"";
    ::GetClassNameW(child, className, 16);
    return lstrcmpiW(className, name) == 0 &&
           (::GetWindowLongW(child, GWL_STYLE) & typeMask) == type;
}

bool IsVerticalSeparator(HWND child) {
    return IsOfClass(child, L"Static", SS_TYPEMASK, SS_ETCHEDVERT);
}

bool IsGroupBox(HWND child) {
    return IsOfClass(child, L"Button", BS_TYPEMASK, BS_GROUPBOX);
}
} // namespace

// The buttons take their settled size around their centres.
CButtonRowLayout::CButtonRowLayout(HWND dialog, std::initializer_list<CHyperLinkButton*> buttons)
    : m_hDialog(dialog) {
    for (CHyperLinkButton* button : buttons) {
        const CPoint centre = ChildRect(button->m_hWnd).CenterPoint();
        const CSize size = button->GetFittedSize();
        const CRect rect(centre.x - size.cx / 2, centre.y - size.cy / 2,
                         centre.x - size.cx / 2 + size.cx, centre.y - size.cy / 2 + size.cy);
        m_items.push_back({button->m_hWnd, rect});
        ::UnionRect(&m_span, &m_span, &rect);
    }
}

void CButtonRowLayout::Apply() {
    if (m_items.empty())
        return;
    TakeSeparators();
    const int gap = Dpi::Scale(m_hDialog, 4);
    KeepGaps(gap);
    KeepInsideRoom(gap);
    for (const Item& item : m_items)
        ::SetWindowPos(item.hWnd, nullptr, item.rect.left, item.rect.top, item.rect.Width(),
                       item.rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The etched separators between the first button and the last belong to the row.
void CButtonRowLayout::TakeSeparators() {
    const LONG firstLeft = m_items.front().rect.left;
    const LONG lastRight = m_items.back().rect.right;
    for (HWND child = ::GetWindow(m_hDialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const CRect rect = ChildRect(child);
        const CPoint centre = rect.CenterPoint();
        if (IsVerticalSeparator(child) && centre.y >= m_span.top && centre.y < m_span.bottom &&
            centre.x > firstLeft && centre.x < lastRight)
            m_items.push_back({child, rect});
    }
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        return a.rect.CenterPoint().x < b.rect.CenterPoint().x;
    });
}

// Where one item would reach its neighbour, the rest of the row moves right.
void CButtonRowLayout::KeepGaps(int gap) {
    for (size_t i = 1; i < m_items.size(); ++i) {
        const LONG earliest = m_items[i - 1].rect.right + gap;
        if (m_items[i].rect.left < earliest)
            m_items[i].rect.OffsetRect(earliest - m_items[i].rect.left, 0);
    }
}

// A row that runs past its end moves left, no further than its room allows: a row wider than its
// room keeps its start rather than losing its first button past the border.
void CButtonRowLayout::KeepInsideRoom(int gap) {
    const CRect room = Room(gap);
    const LONG overrun = std::min(m_items.back().rect.right - room.right,
                                  std::max(0L, m_items.front().rect.left - room.left));
    if (overrun <= 0)
        return;
    for (Item& item : m_items)
        item.rect.OffsetRect(-overrun, 0);
}

// The room of the row: inside the group box around it, else inside the window.
CRect CButtonRowLayout::Room(int margin) const {
    CRect room;
    ::GetClientRect(m_hDialog, &room);
    for (HWND child = ::GetWindow(m_hDialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const CRect box = ChildRect(child);
        if (IsGroupBox(child) && box.PtInRect(m_span.CenterPoint())) {
            room = box;
            break;
        }
    }
    return CRect(room.left + margin, room.top, room.right - margin, room.bottom);
}
