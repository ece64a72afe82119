// The RGB slider dialog: one colour as three fractions 0..1, three sliders of
// 256 steps and a preview rectangle. The caller sets the colour and the
// caption, runs the dialog and takes m_Red, m_Green, m_Blue back on IDOK.
#pragma once

#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"

#include <string>

class CColor_Ris : public CDialog {
public:
    explicit CColor_Ris(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnHScroll(UINT code, UINT position, CWnd* slider) override;
    void OnPaint() override;

    COLORREF m_SwatchColor = 0;
    double m_Red = 0.0;
    double m_Green = 0.0;
    double m_Blue = 0.0;
    int m_RedPos = 0;
    int m_GreenPos = 0;
    int m_BluePos = 0;
    CRect m_SwatchRect;
    std::string m_Caption;
    CSliderCtrl m_BlueSlider;
    CSliderCtrl m_GreenSlider;
    CSliderCtrl m_RedSlider;

private:
    void PaintSwatch();
};

// Runs the colour dialog on `rgb` (three floats 0..1) with `caption`; on IDOK
// writes the chosen colour back and returns true, otherwise leaves it alone.
bool EditColor(float rgb[3], const std::string& caption);
