/*
 * Prints a canvas to standard output under a "== name" heading, one character per pixel, for
 * inspecting a painting by hand.
 */
#include "ControlTestKit.h"
#include <cstdio>
void DumpCanvas(const CCanvas& c, const char* name) {
    printf("== %s\n", name);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            COLORREF p = c.Pixel(x, y);
            // Unlike AsciiPicture, both caption colours the button tests use print '#', and any
            // other colour prints '+'.
            char ch = p == RGB(1, 2, 3)                 ? '.'
                      : p == GetSysColor(COLOR_BTNFACE) ? ' '
                      : p == RGB(40, 70, 140)           ? '#'
                      : p == RGB(0, 0, 255)             ? '#'
                                                        : '+';
            putchar(ch);
        }
        putchar('\n');
    }
}
