// The level file's sections of the objects apart from the level: the
// weapon's textures, the controlled object with its poses and flash point,
// the autonomous objects' models and skeletons, and the boxes of view.
// Model points go relative to their object's reference point, turned by the
// object's angle about the vertical, in level units.
#pragma once

#include "export/LevelExport.h"

class LevelWriter;

// P relative to Q, turned by `angle` radians about the vertical axis, scaled
// to level units with x negated. Raw model coordinates, no view offsets.
ExportedPoint ObjectRelativeTransform(double px, double py, double pz, double qx, double qy, double qz, double angle);

// The header's point-row bound of the autonomous objects: the rows of their
// point tables, above every object's point count; 0 without objects.
int AutonomousRowBound();

// The five sections, each once, in this file order. They change nothing but
// the view's yaw and pitch while an object is computed, and put those back.
void WeaponTexturesSection(LevelWriter& w);
void ControlledObjectSection(LevelWriter& w);  // nothing without a controlled object
void AutonomousModelsSection(LevelWriter& w);
void AutonomousSkeletonsSection(LevelWriter& w);
void ViewBoxesSection(LevelWriter& w);
