#include "app/KeepAwake.h"

CKeepAwake::SetExecutionStateFunction CKeepAwake::s_pfnSetThreadExecutionState =
    ::SetThreadExecutionState;

// The request belongs to the thread that made it and lasts until that thread clears it: the
// continuous flag alone clears it.
void CKeepAwake::Want(bool awake) {
    if (awake == m_bHeld)
        return;
    const EXECUTION_STATE flags = awake ? ES_CONTINUOUS | ES_SYSTEM_REQUIRED : ES_CONTINUOUS;
    // A refused request is asked again at the next change rather than counted as held.
    if (s_pfnSetThreadExecutionState(flags) != 0 || !awake)
        m_bHeld = awake;
}
