// The build dialog: the game's name, the folder the game's folder goes into
// (typed or chosen through "Обзор") and whether to start the game after the
// build. "Сохранить" and Enter accept only a usable name and a folder.
#pragma once

#include "platform/qt/Dialog.h"

#include <string>

class CSobrat_Proekt : public CDialog {
public:
    explicit CSobrat_Proekt(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    // Enter lands here too, so it cannot skip the checks of "Сохранить".
    void OnOK() override;

    std::string m_Name;
    std::string m_Folder;
    int m_RunAfterBuild = 0;

private:
    void OnBrowse();
};
