// Every field of a stored record given a value of its own, so that a field
// read into, written from or exported as another shows at once.
#pragma once

#include "shell/GameSettings.h"

// Whole-number settings take 300 + k, doubles 300.5 + k, k their place in
// the document's order.
inline void GiveEveryStoredSettingItsOwnValue()
{
    for (int k = 0; k < kStoredSettingCount; ++k) {
        const StoredSettingField& f = kStoredSettings[k];
        if (f.whole)
            g_GameSettings.*f.whole = 300 + k;
        else
            g_GameSettings.*f.real = 300.5 + k;
    }
}
