// The level's triangle arrays (LevelArrays in RuntimeTables.h), made at load
// from the level's tables once the textures are assigned and the polygons
// closed. Making them needs no OpenGL; the frame draws from them.
#pragma once

#include "runtime/RuntimeTables.h"

#include <vector>

// The opaque polygons of every view cell in the cells' order (of the whole
// level without view groups), the blended polygons in level order and the
// lightmap layer's runs, each as triangles with its runs of texture and
// blend state.
void BuildLevelArrays();

// The edge flags by which the outline view draws `arrays`: each polygon's
// sides, none of the edges between its triangles. Made on the first asking
// after the arrays were built.
const std::vector<GLboolean>& SideFlags(const TriangleArrays& arrays);
