// A key code as the hotkey control gives it and the registry keeps it: which codes are keys, the
// flags the system's registration takes and the name the user reads.
#include "settings/KeyCombination.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {
// MAKEWORD puts the key in the low byte and the HOTKEYF_ modifier flags in the high byte.
constexpr DWORD Code(UINT key, UINT modifiers) {
    return MAKEWORD(key, modifiers);
}

TEST(KeyCombinationTest, KeysWithCtrlOrAltAreTakenWithTheirNameAndSystemFlags) {
    const struct Case {
        DWORD code;
        DWORD storedAs;
        const wchar_t* name;
        UINT modifiers;
        UINT key;
    } cases[] = {
        {Code('K', HOTKEYF_CONTROL | HOTKEYF_ALT), Code('K', HOTKEYF_CONTROL | HOTKEYF_ALT),
         L"Ctrl+Alt+K", MOD_CONTROL | MOD_ALT, 'K'},
        {Code('7', HOTKEYF_CONTROL), Code('7', HOTKEYF_CONTROL), L"Ctrl+7", MOD_CONTROL, '7'},
        {Code(VK_F9, HOTKEYF_ALT | HOTKEYF_SHIFT), Code(VK_F9, HOTKEYF_ALT | HOTKEYF_SHIFT),
         L"Alt+Shift+F9", MOD_ALT | MOD_SHIFT, VK_F9},
        {Code(VK_F24, HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_ALT),
         Code(VK_F24, HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_ALT), L"Ctrl+Alt+Shift+F24",
         MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F24},
        {Code(VK_SPACE, HOTKEYF_CONTROL), Code(VK_SPACE, HOTKEYF_CONTROL), L"Ctrl+Space",
         MOD_CONTROL, VK_SPACE},
        {Code(VK_NUMPAD5, HOTKEYF_ALT), Code(VK_NUMPAD5, HOTKEYF_ALT), L"Alt+Num 5", MOD_ALT,
         VK_NUMPAD5},
        {Code(VK_BACK, HOTKEYF_CONTROL), Code(VK_BACK, HOTKEYF_CONTROL), L"Ctrl+Backspace",
         MOD_CONTROL, VK_BACK},
        // The extended-key mark of the arrow keys is not part of the key.
        {Code(VK_LEFT, HOTKEYF_CONTROL | HOTKEYF_EXT), Code(VK_LEFT, HOTKEYF_CONTROL), L"Ctrl+Left",
         MOD_CONTROL, VK_LEFT},
        {Code(VK_DELETE, HOTKEYF_ALT | HOTKEYF_EXT), Code(VK_DELETE, HOTKEYF_ALT), L"Alt+Delete",
         MOD_ALT, VK_DELETE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        // Each code must be accepted and give back the code to store, the readable name, and the
        // MOD_ flags and virtual key that the system's hotkey registration takes.
        const CKeyCombination key = CKeyCombination::FromCode(c.code);
        ASSERT_TRUE(key.IsSet());
        // storedAs equals code except where HOTKEYF_EXT was set, which FromCode drops.
        EXPECT_EQ(c.storedAs, key.GetCode());
        EXPECT_STREQ(c.name, key.GetName());
        // A held key runs its action once.
        EXPECT_EQ(c.modifiers | MOD_NOREPEAT, key.GetSystemModifiers());
        EXPECT_EQ(c.key, key.GetVirtualKey());
    }
}

TEST(KeyCombinationTest, CodesThatAreNoKeyCountAsNone) {
    const struct Case {
        const char* what;
        DWORD code;
    } cases[] = {
        {"none", 0},
        {"modifiers without a key", Code(0, HOTKEYF_CONTROL | HOTKEYF_ALT)},
        {"a plain key", Code('K', 0)},
        {"Shift and a key", Code('K', HOTKEYF_SHIFT)},
        {"the extended mark alone", Code(VK_LEFT, HOTKEYF_EXT)},
        {"a modifier bit the control never sets", Code('K', HOTKEYF_CONTROL | 0x10)},
        {"more than the control's word", 0x10000u | Code('K', HOTKEYF_CONTROL)},
        {"every bit", 0xFFFFFFFFu},
        {"a mouse button", Code(VK_LBUTTON, HOTKEYF_CONTROL)},
        {"Cancel", Code(VK_CANCEL, HOTKEYF_ALT)},
        {"a modifier key as the key", Code(VK_CONTROL, HOTKEYF_CONTROL)},
        {"the left Alt key as the key", Code(VK_LMENU, HOTKEYF_ALT)},
        {"a Windows key", Code(VK_LWIN, HOTKEYF_CONTROL)},
        {"key code 255", Code(0xFF, HOTKEYF_CONTROL)},
    };
    // Each code below either lacks Ctrl or Alt, has bits outside the control's modifier set or
    // word, or names a key that is not taken. Every one must give an unset combination with code 0
    // and an empty name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CKeyCombination key = CKeyCombination::FromCode(c.code);
        EXPECT_FALSE(key.IsSet());
        EXPECT_EQ(0u, key.GetCode());
        EXPECT_TRUE(key.GetName().IsEmpty());
    }
}
} // namespace
