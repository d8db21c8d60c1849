// CGdiHandleCensus: counts the GDI objects this process has alive (pens, brushes, bitmaps, device
// contexts, regions, fonts...), stock objects left out.
//
// GetGuiResources answers 0 under Wine, so the count is read where the system itself keeps it:
// the GDI handle table that the process environment block points to (its GdiSharedHandleTable
// field, at offset 0xF8 on x86-64). Each entry of 24 bytes describes the object of one handle
// index; an entry in use has a non-zero type, and a stock object has the stock bit in its
// "unique" word. Under Wine the table is the process's own; on Windows it is shared with other
// processes, so entries are also matched on the owner's process id where one is recorded.
//
// The layout is not a published interface, so Calibrate checks it at run time against objects
// made and deleted on purpose before any count is trusted.
#pragma once

#include <windows.h>

class CGdiHandleCensus {
public:
    CGdiHandleCensus();

    // Makes and deletes pens, bitmaps and memory DCs and checks that the count follows each
    // step exactly. Every count is refused (Available false) when it does not.
    bool Calibrate();
    bool Available() const { return m_available; }
    // Live non-stock GDI objects of this process; -1 when the census is not available.
    int CountLiveObjects() const;

private:
    struct Entry;
    const Entry* m_table = nullptr;
    bool m_available = false;

    int CountTable() const;
};
