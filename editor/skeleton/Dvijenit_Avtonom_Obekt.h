// The motion dialog of an autonomous object: speed and stop clarity, the
// walls it respects, how far it is shown and simulated, and how it attacks.
// It edits its own copy; OnAutonomousMotion takes the copy back only on
// "Принять".
#pragma once

#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"

#include <string>
#include <vector>

// One object's motion settings as the dialog edits them.
struct AutonomousMotionSettings {
    double speed = 0.0;
    double stopClarity = 0.0;
    int autoClarity = 0;
    int avoidWalls = 0;
    int avoidBounds = 0;
    int hideFar = 0;
    double hideBeyond = 0.0;
    int computeLimitOn = 0;
    double computeBeyond = 0.0;
    int otherWallsOn = 0;
    int wallOwner = -1;
    double approachDistance = 0.0;
    double attackDistance = 0.0;
    int lineOfSight = 0;
    int attackKind = 0;
    int hitControlled = 0;
};

// The stop clarity is never below this: the export samples the walls in
// steps of it.
constexpr double kMinAutonomousStopClarity = 3.0;

// The clarity "Принять" keeps for `speed`: twice the speed less one when it is
// computed automatically, else the chosen one when it is above the speed,
// else the speed plus one; never below kMinAutonomousStopClarity.
double AcceptedStopClarity(double speed, double chosen, bool automatic);

class CDvijenit_Avtonom_Obekt : public CDialog {
public:
    explicit CDvijenit_Avtonom_Obekt(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;
    void OnControlNotify(UINT id, UINT code, CWnd* control) override;

    void OnAutoClarity();
    void OnRealWalls();
    void OnVirtualWalls();
    void OnHideBeyond();
    void OnOtherObjectWalls();
    void OnComputeLimit();
    void OnLineOfSight();
    void OnMelee();
    void OnFirearm();
    void OnHitControlled();
    void OnSelchangeWallOwner();

    // Filled by the opener before the dialog runs; the accepted values after.
    AutonomousMotionSettings m_Settings;
    std::vector<std::string> m_Names;  // of objects 0..m_LastObject
    int m_LastObject = -1;
    int m_OwnIndex = 0;

    CComboBox m_WallOwner;

private:
    // Keeps the flag of check box `id` equal to the box.
    void KeepFlag(UINT id);
    void ChooseAttackKind(int kind);
    void ShowAttackKind();
    void ShowStopClarity();
    // The wall owner the combo gives: its selection while the other object's
    // walls are used, else the object itself.
    int ChosenWallOwner() const;
};
