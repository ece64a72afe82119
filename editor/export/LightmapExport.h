// The level file's lightmap records: every vertex of every lit polygon of the
// drawing and of the static objects with its place in the atlas, and the name
// of the atlas image the runtime lays over the level.
#pragma once

class LevelWriter;

// The records LightmapSection writes: 0 without lightmaps.
int LightmapRecordCount();

// The section, second in the file: the flag g_LightmapsPresent, and only when
// it is 1 the record count, the records (drawing first, then every static
// object in order, collectable ones too) and the image's name line; a line
// end in every case.
void LightmapSection(LevelWriter& w);
