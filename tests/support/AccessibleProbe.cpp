/*
 * Reads a window's client accessibility object and turns its name, role and state into plain
 * facts, and records name-change events raised on the current thread. AccessibleOf holds the
 * object only for the call. The recorder publishes itself through one static pointer, so events
 * reach only the most recently constructed recorder.
 */
#include "support/AccessibleProbe.h"

#include <memory>

namespace {
struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};

// The VT_I4 variant that names the object itself rather than one of its children, which every
// getter here is given.
VARIANT Self() {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// Calls one IAccessible getter through a member pointer and gives -1 when the call fails or the
// answer is not a VT_I4, for example a role answered as a string; VariantClear frees whatever the
// answer held.
long LongOf(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
    VARIANT value;
    VariantInit(&value);
    long result = -1;
    if (SUCCEEDED((object->*get)(Self(), &value)) && value.vt == VT_I4)
        result = value.lVal;
    VariantClear(&value);
    return result;
}
} // namespace

AccessibleFacts AccessibleOf(HWND window) {
    AccessibleFacts facts;
    IAccessible* raw = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&raw))) ||
        !raw)
        return facts;
    // From here the object is released on whichever path returns.
    std::unique_ptr<IAccessible, ComRelease> object(raw);
    facts.found = true;
    BSTR name = nullptr;
    // Only S_OK with a non-null string counts as a name, since S_FALSE means the object has none;
    // SysFreeString does nothing on null, so it runs on every path.
    if (object->get_accName(Self(), &name) == S_OK && name) {
        facts.named = true;
        // The length comes from SysStringLen, so embedded nulls are kept.
        facts.name.assign(name, SysStringLen(name));
    }
    SysFreeString(name);
    facts.role = LongOf(object.get(), &IAccessible::get_accRole);
    facts.state = LongOf(object.get(), &IAccessible::get_accState);
    return facts;
}

CNameChangeRecorder* CNameChangeRecorder::s_current = nullptr;

CNameChangeRecorder::CNameChangeRecorder() {
    // Set before hooking so any event the hook delivers already finds this recorder.
    s_current = this;
    // Limited to this process and thread and run in context, so OnEvent runs inside the call that
    // raised the event; m_hook stays null when hooking fails, which IsHooked reports.
    m_hook =
        SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, GetModuleHandleW(nullptr),
                        OnEvent, GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_INCONTEXT);
}

CNameChangeRecorder::~CNameChangeRecorder() {
    if (m_hook)
        UnhookWinEvent(m_hook);
    // Cleared only after unhooking, so no later event reaches a destroyed recorder.
    s_current = nullptr;
}

std::vector<CNameChangeRecorder::Event> CNameChangeRecorder::For(HWND window) const {
    std::vector<Event> events;
    for (const Event& event : m_events)
        if (event.window == window)
            events.push_back(event);
    return events;
}

void CALLBACK CNameChangeRecorder::OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object,
                                           LONG child, DWORD, DWORD) {
    // Events arriving while no recorder is current are dropped.
    if (s_current && event == EVENT_OBJECT_NAMECHANGE)
        s_current->m_events.push_back({window, object, child});
}
