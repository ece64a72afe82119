// Игра -> "Движение автономного объекта": the motion settings of the current
// autonomous object of a project, or of the object an autonomous-object
// document holds.
#include "shell/OrtavelDlg.h"

#include "platform/MessageBox.h"
#include "skeleton/Dvijenit_Avtonom_Obekt.h"
#include "shell/SkeletonTables.h"

#include <algorithm>

namespace {

using Settings = AutonomousMotionSettings;

// Shown with a stop icon when a project's current object index lies outside 0..LastObject().
constexpr char kNoAutonomousObjectMessage[] = "Не выбран никакой автономно управляемый объект.";

// An object's own document keeps its object in entry 0.
constexpr int kOwnDocumentEntry = 0;

// The per-object tables and the settings they hold; speed and stop clarity
// are apart, since an object's own document keeps its own.
struct IntTable {
    // The per-object table is indexed by object number; its entry `a` holds that object's value of
    // `field`.
    int Settings::*field;
    int* table;
};

struct DoubleTable {
    double Settings::*field;
    double* table;
};

// Every int setting except autoClarity. That flag lives in the single global
// g_AutonomousOwnAutoClarity, not in a per-object table.
const IntTable kIntTables[] = {
    {&Settings::avoidWalls, g_AutonomousAvoidWalls},
    {&Settings::avoidBounds, g_AutonomousAvoidBounds},
    {&Settings::hideFar, g_AutonomousHideFar},
    {&Settings::computeLimitOn, g_AutonomousComputeLimitOn},
    {&Settings::otherWallsOn, g_AutonomousOtherWallsOn},
    {&Settings::wallOwner, g_AutonomousWallOwner},
    {&Settings::lineOfSight, g_AutonomousLineOfSight},
    {&Settings::attackKind, g_AutonomousAttackKind},
    {&Settings::hitControlled, g_AutonomousHitControlled},
};

const DoubleTable kDoubleTables[] = {
    {&Settings::hideBeyond, g_AutonomousHideBeyond},
    {&Settings::computeBeyond, g_AutonomousComputeBeyond},
    {&Settings::approachDistance, g_AutonomousApproachDistance},
    {&Settings::attackDistance, g_AutonomousAttackDistance},
};

bool InOwnDocument() { return g_DocumentKind == DOC_AUTONOMOUS_OBJECT; }

// Clamped to the tables' capacity, so no entry past their end is read. If g_LastAutonomousObject
// is below 0, so is the result, and HasCurrentObject is false for every index.
int LastObject() { return std::min(g_LastAutonomousObject, kAutonomousObjectCapacity - 1); }

bool HasCurrentObject() { return g_CurrentAutonomousObject >= 0 && g_CurrentAutonomousObject <= LastObject(); }

// Reads entry `a` of every table. In an object's own document, speed and stop clarity come from
// the own-document globals instead. Requires `a` to be a valid table index.
Settings LoadSettings(int a)
{
    Settings settings;
    for (const IntTable& entry : kIntTables)
        settings.*entry.field = entry.table[a];
    for (const DoubleTable& entry : kDoubleTables)
        settings.*entry.field = entry.table[a];
    settings.speed = InOwnDocument() ? g_AutonomousOwnSpeed : g_AutonomousSpeed[a];
    settings.stopClarity = InOwnDocument() ? g_AutonomousOwnStopClarity : g_AutonomousStopClarity[a];
    settings.autoClarity = g_AutonomousOwnAutoClarity;
    return settings;
}

// Mirrors LoadSettings field for field, so a load followed by a store of unchanged settings leaves
// every table as it was.
void StoreSettings(int a, const Settings& settings)
{
    for (const IntTable& entry : kIntTables)
        entry.table[a] = settings.*entry.field;
    for (const DoubleTable& entry : kDoubleTables)
        entry.table[a] = settings.*entry.field;
    (InOwnDocument() ? g_AutonomousOwnSpeed : g_AutonomousSpeed[a]) = settings.speed;
    (InOwnDocument() ? g_AutonomousOwnStopClarity : g_AutonomousStopClarity[a]) = settings.stopClarity;
    // autoClarity has no per-object entry, so the value stored for any object applies to every
    // object.
    g_AutonomousOwnAutoClarity = settings.autoClarity;
}

}  // namespace

// Runs only in a project or an autonomous-object document; any other document kind returns without
// a message.
void COrtavelDlg::OnAutonomousMotion()
{
    if (g_DocumentKind != DOC_PROJECT && !InOwnDocument())
        return;
    // An object's own document always edits entry 0, whatever index was current before.
    if (InOwnDocument())
        g_CurrentAutonomousObject = kOwnDocumentEntry;
    else if (!HasCurrentObject()) {
        AfxMessageBox(kNoAutonomousObjectMessage, MB_ICONSTOP);
        return;
    }
    const int a = g_CurrentAutonomousObject;
    CDvijenit_Avtonom_Obekt dialog;
    dialog.m_Settings = LoadSettings(a);
    // The max only matters when LastObject() is below -1; it keeps the name count at zero or more.
    // For example, with last object 3 the dialog gets the names of objects 0..3, four in all.
    dialog.m_LastObject = std::max(LastObject(), -1);
    dialog.m_Names.assign(g_AutonomousName, g_AutonomousName + (dialog.m_LastObject + 1));
    dialog.m_OwnIndex = a;
    // Cancelling writes nothing back, so the tables keep their old values.
    if (dialog.DoModal() == IDOK)
        StoreSettings(a, dialog.m_Settings);
}
