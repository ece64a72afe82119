// The texture properties dialog: positioning, replication with its counts and
// block sizes, flips and the drawing colour of the next textured polygon. It
// edits its own copy of the mapping; OnTextureProperties takes the copy back
// only on "Принять".
#pragma once

#include "shell/MaterialTables.h"
#include "platform/qt/Dialog.h"

class CSvoistva_Tekstyra : public CDialog {
public:
    explicit CSvoistva_Tekstyra(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;

    void OnPositionScreen();
    void OnPositionXY();
    void OnPositionZY();
    void OnPositionXZ();
    void OnReplicateNone();
    void OnReplicateByCount();
    void OnReplicateBySize();
    void OnUseDrawingColor();
    void OnFlipHorizontal();
    void OnFlipVertical();

    // Filled by the opener; the accepted values after "Принять".
    TextureMapping m_Mapping;

    // The check boxes as the data exchange sees them.
    int m_PositionScreenBox = 0;
    int m_PositionXYBox = 0;
    int m_PositionZYBox = 0;
    int m_PositionXZBox = 0;
    int m_ReplicateNoneBox = 0;
    int m_ReplicateByCountBox = 0;
    int m_ReplicateBySizeBox = 0;
    int m_UseDrawingColorBox = 0;
    int m_FlipHorizontalBox = 0;
    int m_FlipVerticalBox = 0;

private:
    void ChoosePositioning(int positioning);
    void ChooseReplication(int replication);
    void TakeToggle(UINT id, int& box);
    // An entry that names no finite number is taken as 1.
    void ReplaceNonFiniteEntries();
};
