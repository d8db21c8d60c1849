#include "framework/MessageLoop.h"

bool NextMessage(MSG& msg) {
    for (;;) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got != -1)
            return got != 0;
    }
}
