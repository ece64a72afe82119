// The control parameters dialog: view mode, control scheme, the walking and
// driving values, the stop clarity with its slider and the chase camera's
// speed. It edits its own copy of the record and corrects values silently,
// but for a maximum speed below 0, which it refuses with a box;
// OnControlParameters takes the copy back only on "Принять".
#pragma once

#include "shell/GameSettings.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"

// The stop clarity is kept at least this, whatever the speed.
constexpr double kMinStopClarity = 3.0;
// And at most this, so that its slider position and the sampling step the
// export takes from it stay whole numbers of int range.
constexpr double kMaxStopClarity = 2147483647.0;

class CYpravlenie : public CDialog {
public:
    explicit CYpravlenie(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;
    void OnHScroll(UINT code, UINT position, CWnd* slider) override;
    void OnControlNotify(UINT id, UINT code, CWnd* control) override;

    // Filled by the opener before the dialog runs; the accepted values after.
    ControlParameters m_Parameters;

    // The check boxes as the data exchange sees them.
    int m_WalkEyesBox = 0;
    int m_CarEyesBox = 0;
    int m_WalkObjectBox = 0;
    int m_CarObjectBox = 0;
    int m_MaximalBox = 0;
    int m_MouseTurnBox = 0;
    int m_KeyTurnBox = 0;

    CSliderCtrl m_StopClaritySlider;
    int m_SliderLower = 0;
    int m_SliderUpper = 0;
    // Where the stop clarity sits in the slider's range: 0 at the lower, 1 at
    // the upper bound; it keeps that place when the range changes.
    float m_RelativePosition = 0.0f;
    // Edit 1104: the camera speed of the object-view mode in force.
    int m_CameraFollow = 0;

private:
    void OnViewBox(int viewMode);
    void OnMaximal();
    void OnScheme(int scheme);
    void OnWalkDefaults();
    void OnCarDefaults();
    void OnSpeedChanged(UINT id);
    void OnStopClarityChanged();

    // True when a maximum speed was refused: the box has been shown and the
    // dialog stays open with the speed as typed.
    bool RefusedSpeed();
    double ModeSpeed() const;
    // Sets the slider's range from speed `speed` (lower bound raised to 3).
    void SetSliderRange(double speed);
    void ShowSliderPosition();
    void TickViewBoxes();
    int ShownCameraFollow() const;
    // Show one edit, or the boxes, alone: text typed into the other fields
    // since they were last taken stays as typed.
    void ShowField(UINT id);
    void ShowBoxes();
};
