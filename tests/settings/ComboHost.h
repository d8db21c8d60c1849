// A plain top-level window holding one history combo box, created the way the program's
// template creates the message content box (drop-down with an edit field), for tests of the
// combo box classes on their own.
#pragma once

#include "RegistryProbe.h"

#include "settings/HistoryComboWithToolTip.h"

#include <gtest/gtest.h>

class ComboHostFixture : public testing::Test {
protected:
    static constexpr UINT kComboId = 1030;
    static constexpr DWORD kComboStyle =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;

    void SetUp() override {
        RegistryProbe::Clear();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"Combo host", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                    100, 100, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(m_combo.Create(kComboStyle, CRect(10, 10, 170, 200), &m_host, kComboId));
    }
    void TearDown() override {
        m_combo.DestroyWindow();
        m_host.DestroyWindow();
        RegistryProbe::Clear();
    }

    std::vector<CString> Items() const {
        std::vector<CString> items;
        for (int i = 0; i < m_combo.GetCount(); ++i) {
            CString text;
            m_combo.GetLBText(i, text);
            items.push_back(text);
        }
        return items;
    }

    CWnd m_host;
    CHistoryComboWithToolTip m_combo;
};
