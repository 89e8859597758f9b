/*
 * Copies a scene's colouring, side colours, title and further surfaces into pass options.
 */
#include "pass/passoptions.h"

#include "scene/scenefile.h"

// Hidden surfaces, SkipUndefined, grid and Antialias stay as the caller set them.
void TakeSceneSurfaces(const TScene& scene, TPassOptions& options)
{
    options.Colour = scene.Colour;
    options.Sides = scene.Sides;
    options.SurfaceTitle = scene.SurfaceTitle;
    options.Further = scene.Further;
}
