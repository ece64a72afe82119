// The weapon properties dialog: for now only its two buttons, either of
// which closes it without changing anything.
#pragma once

#include "platform/qt/Dialog.h"

class CSvoistva_Oryjiya : public CDialog {
public:
    explicit CSvoistva_Oryjiya(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
};
