/*
 * Gives the lightmap build steps bodies that do nothing: preparation answers NothingToDo, lookups
 * return default values, and lighting leaves the build unchanged.
 */
#include "materials/LightmapAtlas.h"
#include "materials/LightmapRenderer.h"
LightmapPreparation PrepareLightmapBuild(LightmapBuild&, std::string&) { return LightmapPreparation::NothingToDo; }
LightmapLight LightmapLightOf(const LightSource&) { return {}; }
ShadowScene ShadowScene::Capture() { return {}; }
void LightTexels(const ShadowScene&, const LightmapLight&, LightmapBuild&, long long, long long, ShadowSearch) {}
