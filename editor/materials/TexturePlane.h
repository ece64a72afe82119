// The texture plane of a polygon: the axes its u and v run along, chosen from
// the extents of its box. Texture coordinates are laid out and read back by
// the same choice.
#pragma once

enum Axis { AXIS_X = 0, AXIS_Y = 1, AXIS_Z = 2 };

struct TexturePlane {
    Axis u, v;
};

// The two axes with the larger extents; of equal extents, X goes to u before
// Z, and Y to v before Z.
inline TexturePlane ChooseTexturePlane(double eX, double eY, double eZ)
{
    if (eZ >= eX && eX >= eY)
        return {AXIS_X, AXIS_Z};
    if (eZ >= eY && eY > eX)
        return {AXIS_Z, AXIS_Y};
    if (eY >= eX && eY > eZ)
        return {eX >= eZ ? AXIS_X : AXIS_Z, AXIS_Y};
    return {AXIS_X, eY >= eZ ? AXIS_Y : AXIS_Z};
}
