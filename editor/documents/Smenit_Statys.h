// The choice of another kind for the open document: a prompt naming the
// current kind and one button for each of the three others.
#pragma once

#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/Gdi.h"

#include <string>

class CSmenit_Statys : public CDialog {
public:
    static constexpr int kKindButtonCount = 3;

    explicit CSmenit_Statys(CWnd* parent = nullptr);
    ~CSmenit_Statys() override;

    void DoDataExchange(CDataExchange* pDX) override;
    int OnCreate() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;

    // The kind each button gives from `currentKind` (DocumentKind): the three
    // other kinds in their order.
    static int KindOfButton(int currentKind, int button);

    std::string m_Prompt;
    CButton m_KindButton[kKindButtonCount];
    std::string m_KindButtonText[kKindButtonCount];
    CFont m_Font;
    int m_Kind = 0;  // the current kind when opened, the chosen one after OK
};
