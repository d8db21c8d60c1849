#include "framework/MessageLoop.h"

bool NextMessage(MSG& msg) {
    for (;;) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got > 0)
            return true;
        if (got == 0)
            return false;
        // An error: -1 as documented, or under Wine the failing status itself (negative). No
        // message came; msg holds nothing to dispatch.
    }
}
