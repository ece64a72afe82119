// The material dialog: the reflectance of the editor's drawing, the blend
// given to new polygons and the colour key. It edits its own copy of the
// material record; OnMaterial takes the copy back only on "Принять".
#pragma once

#include "shell/MaterialTables.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"

constexpr int kKeySwatchCount = 6;

// The key colour's components, which stamp new points, from KeyColor
// (red in the low byte).
void SplitKeyColor(Material& material);

class CSvoistvo_Mat : public CDialog {
public:
    explicit CSvoistvo_Mat(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;
    void OnHScroll(UINT code, UINT position, CWnd* slider) override;
    void OnControlNotify(UINT id, UINT code, CWnd* control) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;

    // Check-box handlers: each takes its box's new state and clears the box
    // it excludes.
    void OnTransparency();
    void OnShadow();
    void OnLighting();
    void OnConsiderLighting();
    void OnColorKeyTransparency();
    // Key-component edits: the typed component, clamped to 0..255.
    void OnChangeKeyRed();
    void OnChangeKeyGreen();
    void OnChangeKeyBlue();

    // Filled by the opener; the accepted values after "Принять". The three
    // key components are the edits' values while the dialog runs.
    Material m_Material;

    // In client pixels: the six pick swatches, left to right, and the swatch
    // that shows the key colour.
    CRect m_SwatchRect[kKeySwatchCount];
    CRect m_KeySwatchRect;

    CSliderCtrl m_DiffuseSlider;
    CSliderCtrl m_SpecularSlider;
    CSliderCtrl m_ShininessSlider;
    CSliderCtrl m_EmissionSlider;
    CSliderCtrl m_BlackTransparencySlider;

private:
    void TakeCheckBox(UINT id, int Material::*value, int Material::*excluded);
    void TakeKeyComponent(UINT id, int Material::*component);
    void ShowCheckBoxes();
    void ShowKeyComponents();
    void PaintKeySwatch();
};
