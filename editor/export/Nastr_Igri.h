// The game settings dialog: screen mode, lighting levels, field of view,
// clip and read depths, texture filter, fog and back faces. It edits its own
// copy of the record; OnGameSettings takes the copy back only on "Принять".
#pragma once

#include "shell/GameSettings.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"

constexpr int kMinFieldOfView = 1;
constexpr int kMaxFieldOfView = 179;
// The deepest clip depth taken: the read distance put one unit beyond it
// must still be a whole number the level file and the runtime can hold.
constexpr double kMaxClipDepth = 1.0e9;
// The game's near plane: a clip depth at it or before it leaves nothing to draw.
constexpr double kNearPlaneDepth = 1.0;

class CNastr_Igri : public CDialog {
public:
    explicit CNastr_Igri(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;
    void OnHScroll(UINT code, UINT position, CWnd* slider) override;

    // Filled by the opener before the dialog runs; the accepted values after.
    GameSettings m_Settings;

    // The check boxes as the data exchange sees them.
    int m_LocalLightingBox = 0;
    int m_SmoothingBox = 0;
    int m_BackgroundLightingBox = 0;
    int m_FullScreenBox = 0;
    int m_ChangeResolutionInWindowBox = 0;
    int m_LimitReadDistanceBox = 0;
    int m_QualityFilterBox = 0;
    int m_FogBox = 0;
    int m_HideBackFacesBox = 0;

    CComboBox m_Resolution;
    CSliderCtrl m_LocalLightSlider;
    CSliderCtrl m_BackgroundLightSlider;

private:
    // True when the field of view or the clip depth was refused: the box
    // has been shown and the dialog stays open.
    bool CorrectedRefusedValue();
    void TakeBoxesAndResolution();
    void KeepReadDistanceBeyondClipDepth();
};
