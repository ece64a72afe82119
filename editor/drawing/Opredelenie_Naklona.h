// The slope question: which way a constrained side leaves the drawing plane.
#pragma once

#include "platform/qt/Dialog.h"

#include <string>

enum SlopeDirection {
    SLOPE_INTO_SCREEN = 1,
    SLOPE_FROM_SCREEN = 2,
};

class COpredelenie_Naklona : public CDialog {
public:
    explicit COpredelenie_Naklona(CWnd* parent = nullptr);
    ~COpredelenie_Naklona() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;

    void OnSlopeIntoScreen();
    void OnSlopeFromScreen();

    std::string m_Question;
    // Into the screen until a button says otherwise, also when the dialog
    // never opens: Enter, Esc and a failed start all give this answer.
    int m_Direction = SLOPE_INTO_SCREEN;
};
