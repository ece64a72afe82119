// The lightmap settings dialog: the full-shadow level and detail of the game
// and of the test build, and the blur count, on a copy that the command fills
// and reads back after "Принять". It checks only that the texts are numbers;
// a build refuses what it cannot use.
#pragma once

#include "shell/MaterialTables.h"
#include "platform/qt/Dialog.h"

class CSoistva_Kart_Osveshenia : public CDialog {
public:
    explicit CSoistva_Kart_Osveshenia(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    LightmapSettings m_Settings;
};
