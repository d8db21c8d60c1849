// CUsageDlg: the box that shows the command line's accepted forms (--help). The text is a table
// of two columns laid out with blanks, so it shows in a font of one width, and the box is made as
// large as the text, so that no line wraps and the columns stay in line.
#pragma once

#include "framework/Dialog.h"
#include "framework/GdiObject.h"

#include <string>

class CUsageDlg : public CDialog {
public:
    explicit CUsageDlg(std::wstring text);

protected:
    BOOL OnInitDialog() override;

private:
    void SetFixedWidthFont();
    bool HasOneWidth();
    SIZE TextSize();
    void FitToText();

    std::wstring m_strText; // lines ended by "\n"
    CFont m_font;
};
