// CObject and CCmdTarget: the roots of the class layer. A command target answers commands
// routed to it by id, and tells whether it has a handler when asked.
#pragma once

#include "framework/Afx.h"

class CCmdUI;

class CObject {
public:
    CObject() = default;
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Passed to OnCmdMsg when the caller only wants to know whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CObject* target = nullptr;
};

class CCmdTarget : public CObject {
public:
    // nCode is CN_COMMAND (or a control's notification code), or CN_UPDATE_COMMAND_UI with a
    // CCmdUI in pExtra. With pHandlerInfo set, nothing runs: the answer says if a handler exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    // Used by the command switches of derived classes: runs the handler unless only probing.
    template <typename Handler>
    BOOL RunCommand(AFX_CMDHANDLERINFO* pHandlerInfo, Handler&& handler) {
        if (pHandlerInfo)
            pHandlerInfo->target = this;
        else
            handler();
        return TRUE;
    }
    template <typename Handler>
    BOOL RunUpdate(void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo, Handler&& handler) {
        if (pHandlerInfo)
            pHandlerInfo->target = this;
        else
            handler(static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
};
