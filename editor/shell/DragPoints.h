// The drag's press and release points and the snap target as model points,
// which every drawing, editing and placement tool reads and writes.
#pragma once

#include "shell/SceneModel.h"
#include "shell/ToolState.h"
#include "shell/ViewTransform.h"

inline ModelPoint DragStart() { return {g_DragStartX, g_DragStartY, g_DragStartZ}; }
inline ModelPoint DragEnd() { return {g_DragEndX, g_DragEndY, g_DragEndZ}; }
inline ModelPoint SnapTarget() { return {g_SnapTargetX, g_SnapTargetY, g_SnapTargetZ}; }

inline void SetDragStart(const ModelPoint& p)
{
    g_DragStartX = p.x;
    g_DragStartY = p.y;
    g_DragStartZ = p.z;
}

inline void SetDragEnd(const ModelPoint& p)
{
    g_DragEndX = p.x;
    g_DragEndY = p.y;
    g_DragEndZ = p.z;
}

inline bool FreeView() { return g_DrawingPlane == PLANE_FREE; }
