/*
 * Reads a readout by capturing its control from the screen and decoding green segments over dim
 * ones, then trims a reading to its time when the cells after it read as a blank and digits.
 */
#include "acceptance/MainWindowReadouts.h"

#include "acceptance/OutsideWindows.h"
#include "acceptance/ScreenCapture.h"
#include "acceptance/SevenSegmentReader.h"

std::wstring ReadReadout(HWND main, int readoutId) {
    HWND readout = FindDescendant(main, readoutId);
    if (!readout)
        return L"<no readout>";
    return CSevenSegmentReader(kLitSegment, kDimSegment).Read(CScreenCapture(readout));
}

std::wstring TimeShown(const std::wstring& reading) {
    // "00:59:59 12" gives "00:59:59"; "00:59:59x" fails the test on its ninth cell and comes back
    // whole.
    const bool timeThenBlank = reading.size() >= 8 && (reading.size() == 8 || reading[8] == L' ');
    if (!timeThenBlank || reading.find_first_not_of(L"0123456789", 9) != std::wstring::npos)
        return reading;
    return reading.substr(0, 8);
}
