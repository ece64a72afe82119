// The fields of the three kinds of embedded object, each named once: the
// list of a kind's [row][object] point tables, and the cells of one point
// record and of one joint pose. The document store and writer, the insertion
// of object files and the growth of the tables walk these instead of naming
// the parallel tables field by field.
#pragma once

#include "shell/SceneModel.h"

#include <algorithm>
#include <string>
#include <utility>

// -- The point tables of a kind ------------------------------------------------

// Calls visit(table) for each of the controlled object's fifteen heap point
// tables; its joints and texture paths sit in fixed tables.
template <class Visit>
void ForEachControlledPointTable(Visit&& visit)
{
    visit(g_ControlledPointColorR);
    visit(g_ControlledPointColorG);
    visit(g_ControlledPointColorB);
    visit(g_ControlledPointX);
    visit(g_ControlledPointY);
    visit(g_ControlledPointZ);
    visit(g_ControlledPointOffsetX);
    visit(g_ControlledPointOffsetY);
    visit(g_ControlledPointOffsetZ);
    visit(g_ControlledPointEnd);
    visit(g_ControlledPointTextureId);
    visit(g_ControlledPointImage);
    visit(g_ControlledPointU);
    visit(g_ControlledPointV);
    visit(g_ControlledPointTextured);
}

// Calls visit(table) for each of the autonomous objects' seventeen point
// tables (the texture paths included).
template <class Visit>
void ForEachAutonomousPointTable(Visit&& visit)
{
    visit(g_AutonomousPointJoint);
    visit(g_AutonomousPointColorR);
    visit(g_AutonomousPointColorG);
    visit(g_AutonomousPointColorB);
    visit(g_AutonomousPointX);
    visit(g_AutonomousPointY);
    visit(g_AutonomousPointZ);
    visit(g_AutonomousPointOffsetX);
    visit(g_AutonomousPointOffsetY);
    visit(g_AutonomousPointOffsetZ);
    visit(g_AutonomousPointEnd);
    visit(g_AutonomousPointTextureId);
    visit(g_AutonomousPointImage);
    visit(g_AutonomousPointU);
    visit(g_AutonomousPointV);
    visit(g_AutonomousPointTextured);
    visit(g_AutonomousPointTexture);
}

// The same for the static objects' nineteen: their fifteen drawing tables,
// the texture paths and the three lightmap tables.
template <class Visit>
void ForEachStaticPointTable(Visit&& visit)
{
    visit(g_StaticPointColorR);
    visit(g_StaticPointColorG);
    visit(g_StaticPointColorB);
    visit(g_StaticPointX);
    visit(g_StaticPointY);
    visit(g_StaticPointZ);
    visit(g_StaticPointOffsetX);
    visit(g_StaticPointOffsetY);
    visit(g_StaticPointOffsetZ);
    visit(g_StaticPointEnd);
    visit(g_StaticPointTextureId);
    visit(g_StaticPointImage);
    visit(g_StaticPointU);
    visit(g_StaticPointV);
    visit(g_StaticPointTextured);
    visit(g_StaticPointTexture);

    visit(g_StaticPolygonLightmap);
    visit(g_StaticPointLightmapU);
    visit(g_StaticPointLightmapV);
}

// `table` made rows x columns, zeroed, except that each of the first
// `keptColumns` columns b keeps its rows 0 .. keptRows[b]. The table grows in
// place and only the rows past an object's points are cleared, so adding an
// object costs the same however many objects the table holds.
template <class T>
void GrowKeepingRows(HeapTable2D<T>& table, int rows, int columns, const HeapTable1D<int>& keptRows, int keptColumns)
{
    const int heldRows = std::min(table.Rows(), rows);
    const int heldColumns = std::min(table.Columns(), columns);
    table.Resize(rows, columns);
    for (int b = 0; b < heldColumns; ++b) {
        const bool kept = b < keptColumns && b < keptRows.Size();
        for (int row = kept ? std::max(keptRows[b] + 1, 0) : 0; row < heldRows; ++row)
            table[row][b] = T{};
    }
}

// -- One point record ------------------------------------------------------------

// The cells of point p of one object, in the order of its record in a
// document file: the point's own values at row p, and the textured flag and
// path of the polygon whose attributes sit at row p - 1, which the file
// carries with point p.
struct ObjectPointCells {
    double& colorR;
    double& colorG;
    double& colorB;
    int* joint;  // static objects' points have none
    double& x;
    double& y;
    double& z;
    double& offsetX;
    double& offsetY;
    double& offsetZ;
    int& end;
    double& u;
    double& v;
    int& textured;
    std::string& texture;
};

inline ObjectPointCells ControlledPointCells(int p)
{
    return {g_ControlledPointColorR[p],  g_ControlledPointColorG[p],  g_ControlledPointColorB[p],
            &g_ControlledPointJoint[p],  g_ControlledPointX[p],       g_ControlledPointY[p],
            g_ControlledPointZ[p],       g_ControlledPointOffsetX[p], g_ControlledPointOffsetY[p],
            g_ControlledPointOffsetZ[p], g_ControlledPointEnd[p],     g_ControlledPointU[p],
            g_ControlledPointV[p],       g_ControlledPointTextured[p - 1], g_ControlledPointTexture[p - 1]};
}

inline ObjectPointCells AutonomousPointCells(int a, int p)
{
    return {g_AutonomousPointColorR[p][a],  g_AutonomousPointColorG[p][a],  g_AutonomousPointColorB[p][a],
            &g_AutonomousPointJoint[p][a],  g_AutonomousPointX[p][a],       g_AutonomousPointY[p][a],
            g_AutonomousPointZ[p][a],       g_AutonomousPointOffsetX[p][a], g_AutonomousPointOffsetY[p][a],
            g_AutonomousPointOffsetZ[p][a], g_AutonomousPointEnd[p][a],     g_AutonomousPointU[p][a],
            g_AutonomousPointV[p][a],       g_AutonomousPointTextured[p - 1][a], g_AutonomousPointTexture[p - 1][a]};
}

inline ObjectPointCells StaticPointCells(int s, int p)
{
    return {g_StaticPointColorR[p][s],  g_StaticPointColorG[p][s],  g_StaticPointColorB[p][s],
            nullptr,                    g_StaticPointX[p][s],       g_StaticPointY[p][s],
            g_StaticPointZ[p][s],       g_StaticPointOffsetX[p][s], g_StaticPointOffsetY[p][s],
            g_StaticPointOffsetZ[p][s], g_StaticPointEnd[p][s],     g_StaticPointU[p][s],
            g_StaticPointV[p][s],       g_StaticPointTextured[p - 1][s], g_StaticPointTexture[p - 1][s]};
}

// -- One joint pose --------------------------------------------------------------

// The pose of joint j in action k of one object. Autonomous objects keep no
// start angles.
struct ObjectPoseCells {
    double& angleZY;
    double& angleXZ;
    double& angleXY;
    double& frequency;
    double& originX;
    double& originY;
    double& originZ;
    double* startZY;
    double* startXZ;
    double* startXY;
};

inline ObjectPoseCells ControlledPoseCells(int j, int k)
{
    return {g_ControlledPoseAngleZY[j][k],   g_ControlledPoseAngleXZ[j][k],   g_ControlledPoseAngleXY[j][k],
            g_ControlledPoseFrequency[j][k], g_ControlledPoseOriginX[j][k],   g_ControlledPoseOriginY[j][k],
            g_ControlledPoseOriginZ[j][k],   &g_ControlledStartAngleZY[j][k], &g_ControlledStartAngleXZ[j][k],
            &g_ControlledStartAngleXY[j][k]};
}

inline ObjectPoseCells AutonomousPoseCells(int j, int k, int a)
{
    return {g_AutonomousPoseAngleZY[j][k][a],   g_AutonomousPoseAngleXZ[j][k][a], g_AutonomousPoseAngleXY[j][k][a],
            g_AutonomousPoseFrequency[j][k][a], g_AutonomousPoseOriginX[j][k][a], g_AutonomousPoseOriginY[j][k][a],
            g_AutonomousPoseOriginZ[j][k][a],   nullptr,                          nullptr,
            nullptr};
}
