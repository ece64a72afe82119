/*
 * Walks the per-polygon texture entries of the static, autonomous and controlled object tables and
 * of the drawing's slots. Each entry is handed to the visitor as a TextureEntry of references into
 * the scene's globals, so the visitor can update the textured flag, id and image in place. The
 * whole-table walks reuse the column walks and take each object's row count from its table. A true
 * from the visitor stops every enclosing loop at once and is passed up to the caller.
 */
#include "documents/TextureEntries.h"

#include "shell/SceneModel.h"

bool VisitStaticColumn(int s, int rows, const EntryVisit& visit)
{
    for (int row = 0; row < rows; ++row)
        if (visit({g_StaticPointTexture[row][s], g_StaticPointTextured[row][s], g_StaticPointTextureId[row][s],
                   g_StaticPointImage[row][s]}))
            return true;
    return false;
}

bool VisitAutonomousColumn(int a, int rows, const EntryVisit& visit)
{
    for (int row = 0; row < rows; ++row)
        if (visit({g_AutonomousPointTexture[row][a], g_AutonomousPointTextured[row][a],
                   g_AutonomousPointTextureId[row][a], g_AutonomousPointImage[row][a]}))
            return true;
    return false;
}

bool VisitControlledEntries(const EntryVisit& visit)
{
    for (int row = 0; row < g_ControlledPointCount; ++row)
        if (visit({g_ControlledPointTexture[row], g_ControlledPointTextured[row], g_ControlledPointTextureId[row],
                   g_ControlledPointImage[row]}))
            return true;
    return false;
}

bool VisitStaticEntries(const EntryVisit& visit)
{
    // The bound is inclusive: g_LastStaticObject is the last object's index, not a count, and the
    // same holds for autonomous objects.
    for (int s = 0; s <= g_LastStaticObject; ++s)
        if (VisitStaticColumn(s, g_StaticPointCount[s], visit))
            return true;
    return false;
}

bool VisitAutonomousEntries(const EntryVisit& visit)
{
    for (int a = 0; a <= g_LastAutonomousObject; ++a)
        if (VisitAutonomousColumn(a, g_AutonomousPointCount[a], visit))
            return true;
    return false;
}

bool VisitDrawingEntries(const EntryVisit& visit)
{
    // The drawing's entries form one flat array of g_PointCount slots, with no per-object columns.
    for (int slot = 0; slot < g_PointCount; ++slot)
        if (visit({g_PolygonTexture[slot], g_PolygonTextured[slot], g_PolygonTextureId[slot], g_PolygonImage[slot]}))
            return true;
    return false;
}
