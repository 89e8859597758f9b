// The surfaces of a scene as one list: the first made from the panel's texts,
// the further ones beside it.
#include "scene/scenefile.h"

// Copies the seven texts that SurfaceMembers pairs from the panel texts, then adds the first
// surface's own title, colouring and side colours.
TSurface FirstSurface(const TScene& scene)
{
    TSurface first;
    for (const TSurfaceMember& member : SurfaceMembers)
        first.*member.Surface = scene.Texts.*member.Panel;
    first.Title = scene.SurfaceTitle;
    first.Colour = scene.Colour;
    first.Sides = scene.Sides;
    return first;
}

std::vector<TSurface> SceneSurfaces(const TScene& scene)
{
    std::vector<TSurface> surfaces = {FirstSurface(scene)};
    surfaces.insert(surfaces.end(), scene.Further.begin(), scene.Further.end());
    return surfaces;
}

void SetSceneSurfaces(TScene& scene, const std::vector<TSurface>& surfaces)
{
    // An empty list leaves the scene unchanged, so the scene keeps its first surface.
    if (surfaces.empty())
        return;
    const TSurface& first = surfaces.front();
    PutSurface(first, scene.Texts);
    scene.SurfaceTitle = first.Title;
    scene.Colour = first.Colour;
    scene.Sides = first.Sides;
    // A list of one surface empties Further.
    scene.Further.assign(surfaces.begin() + 1, surfaces.end());
}

int SceneFormatOf(const TScene& scene)
{
    // Format 1 stores the colouring but not a surface title, side colours or further surfaces, so
    // any of those forces format 2.
    const bool plain = scene.Further.empty() && scene.SurfaceTitle.empty() && scene.Sides == TSideColours();
    return plain ? SceneFormat : SceneFormatSurfaces;
}
