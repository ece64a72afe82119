// The colour swatches the dialogs paint inside their templates' frames.
#include "editor/resources/DialogTemplates.h"

namespace {

// Clear of the frame's lines by these pixels on each side.
constexpr int kSwatchInsetLeft = 2, kSwatchInsetTop = 4, kSwatchInsetRight = 3, kSwatchInsetBottom = 3;

}  // namespace

CRect SwatchInFrame(UINT dialogId, int frame)
{
    const DialogTemplate* dialog = platform::FindDialogTemplate(dialogId);
    if (dialog == nullptr)
        return CRect();
    int seen = 0;
    for (const ControlTemplate& control : dialog->controls) {
        if (control.kind != ControlKind::Frame || seen++ != frame)
            continue;
        const CRect& r = control.rect;
        return CRect(r.left + kSwatchInsetLeft, r.top + kSwatchInsetTop, r.right - kSwatchInsetRight,
                     r.bottom - kSwatchInsetBottom);
    }
    return CRect();
}
