/*
 * The base target has no handlers, so it answers FALSE.
 */
#include "framework/Object.h"

BOOL CCmdTarget::OnCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*) {
    return FALSE;
}
