// Taking embedded objects out of a project: all autonomous objects, the
// controlled object, all static objects, or the selected static object. The
// lightmap rectangles of static objects follow them, so that a saved project
// never names an object that is gone.
#include "documents/DocumentModel.h"
#include "shell/MaterialTables.h"
#include "shell/ObjectFields.h"
#include "shell/OrtavelDlg.h"
#include "shell/SkeletonTables.h"

#include <algorithm>
#include <string>

namespace {

constexpr char kDeleteAutonomousQuestion[] =
    "Все автономно управляемые объекты будут удалены\n    без возможности востановления. Продолжить?";
constexpr char kDeleteControlledQuestion[] =
    "Управляемый объект будет удален без возможности востановления.\n"
    "                                           Продолжить?";
constexpr char kDeleteStaticsQuestion[] =
    "  Все неподвижные объекты будут удалены\nбез возможности востановления. Продолжить?";
constexpr char kFixedKindWord[] = "Неподвижный объект";
constexpr char kCollectableKindWord[] = "Собирательный объект";
constexpr char kDeleteOneTail[] =
    ")   будет удален без возможности востановления.\n"
    "                                                          Продолжить?";

// An emptied table keeps one row and one column, and the point counts one
// element, so that the next insertion has something to grow from.
constexpr int kEmptyTableRows = 1;
constexpr int kEmptyTableColumns = 1;

bool Confirmed(COrtavelDlg& dlg, const std::string& question)
{
    return dlg.MessageBox(question, "", MB_YESNO | MB_ICONWARNING) == IDYES;
}

// -- Lightmap rectangles of static objects -------------------------------------

// Keeps the level's rectangles and those of the static objects `keep`
// accepts, renumbering each kept owner through `renumber`, in order.
template <class Keep, class Renumber>
void FilterObjectLightmapRects(Keep keep, Renumber renumber)
{
    const int level = std::max(g_LevelLightmapCount, 0);
    const int total = std::min(level + std::max(g_ObjectLightmapCount, 0), g_LightmapRects.Size());
    int kept = std::min(level, total);
    for (int r = kept; r < total; ++r) {
        LightmapRect rect = g_LightmapRects[r];
        if (!keep(rect.Owner))
            continue;
        rect.Owner = renumber(rect.Owner);
        g_LightmapRects[kept++] = rect;
    }
    g_ObjectLightmapCount = kept - std::min(level, total);
    g_LightmapRectCount = kept;
}

void DropAllObjectLightmapRects()
{
    FilterObjectLightmapRects([](int) { return false; }, [](int owner) { return owner; });
}

// Object `s` is gone and the objects after it moved down one place.
void DropObjectLightmapRects(int s)
{
    FilterObjectLightmapRects([s](int owner) { return owner != s && owner >= 0 && owner <= g_LastStaticObject + 1; },
                              [s](int owner) { return owner > s ? owner - 1 : owner; });
}

// -- Moving a static object down one column --------------------------------------

// Rows 0 .. `count` of column `from` copied into column `to`.
template <class T>
void CopyColumnRows(HeapTable2D<T>& table, int from, int to, int count)
{
    for (int row = 0; row <= count && row < table.Rows(); ++row)
        table[row][to] = table[row][from];
}

// Every per-object value of static object `from` into slot `to`: its record
// and its points with their textures and lightmap coordinates.
void MoveStaticObject(int from, int to)
{
    double* const kPerObjectValues[] = {
        g_StaticPositionX,       g_StaticPositionY,       g_StaticPositionZ,       g_StaticDirectionX,
        g_StaticDirectionY,      g_StaticDirectionZ,      g_StaticPositionOffsetX, g_StaticPositionOffsetY,
        g_StaticPositionOffsetZ, g_StaticDirectionOffsetX, g_StaticDirectionOffsetY, g_StaticDirectionOffsetZ,
        g_StaticYaw,             g_StaticSizeCoefficient,
    };
    for (double* values : kPerObjectValues)
        values[to] = values[from];
    g_StaticStatus[to] = g_StaticStatus[from];
    g_StaticName[to] = g_StaticName[from];
    g_StaticPath[to] = g_StaticPath[from];
    const int count = g_StaticPointCount[from];
    ForEachStaticPointTable([&](auto& table) { CopyColumnRows(table, from, to, count); });
    g_StaticPointCount[to] = count;
    MarkStaticOffsetsStale(to);
}

bool StaticObjectSelected()
{
    return g_SelectedStaticObject >= 0 && g_SelectedStaticObject <= g_LastStaticObject &&
           g_SelectedStaticObject < g_StaticPointCount.Size();
}

std::string DeleteOneQuestion(int s)
{
    const char* kindWord = g_StaticStatus[s] == STATIC_FIXED ? kFixedKindWord : kCollectableKindWord;
    return std::string(kindWord) + "   (" + g_StaticName[s] + kDeleteOneTail;
}

}  // namespace

void COrtavelDlg::OnDeleteAutonomousObjects()
{
    if (g_LastAutonomousObject == -1)
        return;
    const bool silent = g_SilentDeleteAutonomous == 1;
    if (!silent && !Confirmed(*this, kDeleteAutonomousQuestion))
        return;
    ClearAutonomousObjectRows();
    g_AutonomousPointCount.Reallocate(kEmptyTableColumns);
    ReallocateAutonomousPointTables(kEmptyTableRows, kEmptyTableColumns);
    g_AutonomousRowCount = 0;
    g_AutonomousOldRowCount = 0;
    if (!silent)
        RedrawScene();
}

void COrtavelDlg::OnDeleteControlledObject()
{
    if (g_ControlledPointCount == 0)
        return;
    const bool silent = g_SilentDeleteControlled == 1;
    if (!silent && !Confirmed(*this, kDeleteControlledQuestion))
        return;
    ClearWeaponEffects();
    g_FlashPointSet = 0;
    ReallocateControlledPointTables(kEmptyTableColumns);
    g_ControlledPointCount = 0;
    if (!silent)
        RedrawScene();
}

void COrtavelDlg::OnDeleteStaticObjects()
{
    if (g_LastStaticObject == -1)
        return;
    const bool silent = g_SilentDeleteStatic == 1;
    if (!silent && !Confirmed(*this, kDeleteStaticsQuestion))
        return;
    g_StaticPointCount.Reallocate(kEmptyTableColumns);
    ReallocateStaticPointTables(kEmptyTableRows, kEmptyTableColumns);
    g_StaticRowCount = 0;
    g_StaticOldRowCount = 0;
    g_LastStaticObject = -1;
    g_SelectedStaticObject = -1;
    g_StaticTriangleCount = 0;
    DropAllObjectLightmapRects();
    if (!silent)
        RedrawScene();
}

void COrtavelDlg::OnDeleteStaticObject()
{
    if (!StaticObjectSelected())
        return;
    const int selected = g_SelectedStaticObject;
    if (!Confirmed(*this, DeleteOneQuestion(selected)))
        return;
    for (int s = selected + 1; s <= g_LastStaticObject; ++s)
        MoveStaticObject(s, s - 1);
    g_LastStaticObject -= 1;
    g_SelectedStaticObject = -1;
    DropObjectLightmapRects(selected);
    TriangulateStaticObjects();
    RedrawScene();
}
