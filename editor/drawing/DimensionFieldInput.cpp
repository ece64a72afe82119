#include "drawing/DimensionFieldInput.h"

#include "shell/TypedNumber.h"
#include "shell/ToolTable.h"
#include "shell/OrtavelDlg.h"

#include <cmath>
#include <cstdio>

namespace {

bool IsAngleField(int field)
{
    return field >= 1 && field <= kDimensionFieldCount && CurrentToolRow().angleFields[field - 1];
}

// How a field's text stands for the use it is read for.
enum class FieldText { Value, InProgress, NotANumber, TooLarge };

FieldText ClassifyFieldText(const std::string& text, double limit, double& value)
{
    if (IsNumberInProgress(text))
        return FieldText::InProgress;
    if (!ParseExchangedNumber(text, value))
        return FieldText::NotANumber;
    return std::abs(value) <= limit ? FieldText::Value : FieldText::TooLarge;
}

std::string TooLargeMessage(double limit, bool angle)
{
    char text[160];
    if (angle)
        std::snprintf(text, sizeof text, "Слишком большое значение.\nВведите угол от %.0f до %.0f градусов.", -limit,
                      limit);
    else
        std::snprintf(text, sizeof text, "Слишком большое значение.\nВведите число от %.0f до %.0f.", -limit, limit);
    return text;
}

// Boxes that say why a field's text cannot be used, each leaving the field
// focused and selected for the correction. A non-number is reported by the
// window's own data exchange.
void ReportNotANumber(COrtavelDlg& dlg, CEdit& edit)
{
    double scratch = 0.0;
    CDataExchange exchange(&dlg, TRUE);
    DDX_Text(&exchange, edit.GetDlgCtrlID(), scratch);
}

void ReportTooLarge(COrtavelDlg& dlg, CEdit& edit, int field)
{
    dlg.MessageBox(TooLargeMessage(DimensionFieldLimit(field), IsAngleField(field)), "", MB_OK | MB_ICONSTOP);
    edit.SetFocus();
    edit.SetSel(0, -1);
}

// Live: a number being typed is left alone, and a text that cannot be used
// is reported once, not on every move. Required: every text that gives no
// usable value is reported.
enum class FieldUse { Live, Required };

// True when field `field` now holds the value its text gives.
bool ReadField(COrtavelDlg& dlg, int field, FieldUse use)
{
    CEdit& edit = dlg.m_DimensionValueEdits[field - 1];
    if (!edit.IsWindow())
        return true;
    const std::string text = edit.GetWindowText();
    std::string& reported = dlg.m_ReportedDimensionText[field];
    double value = 0.0;
    const FieldText kind = ClassifyFieldText(text, DimensionFieldLimit(field), value);
    if (kind == FieldText::Value) {
        g_DimensionValue[field] = value;
        reported.clear();
        return true;
    }
    if (use == FieldUse::Live && (kind == FieldText::InProgress || text == reported))
        return false;
    reported = text;
    if (kind == FieldText::TooLarge)
        ReportTooLarge(dlg, edit, field);
    else
        ReportNotANumber(dlg, edit);
    return false;
}

bool FieldFixed(int field) { return g_DimensionFixed[field] == 1; }

}  // namespace

double DimensionFieldLimit(int field)
{
    return IsAngleField(field) ? kMaxTypedAngle : kMaxModelCoordinate;
}

bool COrtavelDlg::ReadDimensionFields()
{
    bool allRead = true;
    for (int field = 1; field <= kDimensionFieldCount; ++field)
        allRead = ReadField(*this, field, FieldUse::Live) && allRead;
    return allRead;
}

bool COrtavelDlg::ReadFixedDimensionFields()
{
    for (int field = 1; field <= kDimensionFieldCount; ++field) {
        const FieldUse use = FieldFixed(field) ? FieldUse::Required : FieldUse::Live;
        if (!ReadField(*this, field, use) && use == FieldUse::Required)
            return false;
    }
    return true;
}

void COrtavelDlg::WriteDimensionFields()
{
    const CWnd* typingIn = GetFocus();
    for (int field = 1; field <= kDimensionFieldCount; ++field) {
        CEdit& edit = m_DimensionValueEdits[field - 1];
        if (!edit.IsWindow())
            continue;
        const std::string text = edit.GetWindowText();
        if (typingIn == &edit && IsNumberInProgress(text))
            continue;
        // A fixed field is the user's input: what it shows until it gives a
        // usable value stays, so that no old value stands in for it unseen.
        double value = 0.0;
        if (FieldFixed(field) &&
            ClassifyFieldText(text, DimensionFieldLimit(field), value) != FieldText::Value)
            continue;
        CDataExchange exchange(this, FALSE);
        DDX_Text(&exchange, edit.GetDlgCtrlID(), g_DimensionValue[field]);
    }
}
