// The layers of the frame that are not built yet. RedrawScene calls each at
// its place; each will leave texturing off and blending, culling and polygon
// offset as it found them.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::DrawEmbeddedObjects() {}     // not built yet: the controlled, autonomous and static objects
void COrtavelDlg::DrawPlacementMarkers() {}    // not built yet: camera, objects, insertion point and joints
void COrtavelDlg::DrawLightSources() {}        // not built yet: the game light sources
void COrtavelDlg::DrawLightmapLayer() {}       // not built yet: the lightmap atlas over the lit polygons
void COrtavelDlg::DrawFlashPoint() {}          // not built yet: the weapon's flash point
void COrtavelDlg::DrawObjectsPanel() {}        // not built yet: the object library's thumbnails
void COrtavelDlg::DrawLampOverlay() {}         // not built yet: the editor lamps' GDI marks
void COrtavelDlg::DrawMotionBoundsOverlay() {} // not built yet: the autonomous objects' motion bounds
void COrtavelDlg::DrawLightmapStripOverlay() {} // not built yet: the paused lightmap build's progress strip
