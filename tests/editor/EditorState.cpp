#include "EditorState.h"

#include "documents/DocumentFile.h"

#include "export/BuildProject.h"
#include "materials/AnimatedTemplates.h"
#include "shell/PolygonArrays.h"
#include "shell/SceneModel.h"
#include "shell/SceneRenderer.h"
#include "shell/StartValues.h"
#include "shell/TextureUpload.h"

// The groups are the program's own start values; only the order and the few
// scenario choices below are the tests'.

void ResetView()
{
    ResetSceneView();
    ResetGeometryView();
    ResetMaterialView();
    ResetSceneFrameHold();
    ResetExportSwitchedProjection();
}

void ResetPointStream()
{
    ResetScenePointStream();
    ResetSkeletonPointStream();
    ResetGeometryPointStream();
    InvalidatePolygonArrays();
}

void ResetCompletionSettings()
{
    ResetSceneCompletion();
    ResetMaterialCompletion();
    ResetLoadedTextureCount();
    ResetTemplatePlayback();
}

void ResetEmbeddedObjects()
{
    ResetSceneObjectPlaces();
    ResetSceneObjects();
    ResetSkeletonObjects();
    ResetGeometryObjects();
    ResetMaterialObjects();
    // Every object's speed and clarity as an autonomous object's New gives
    // them, so that every object can be sampled.
    FillTable(g_AutonomousSpeed, g_AutonomousOwnSpeed);
    FillTable(g_AutonomousStopClarity, g_AutonomousOwnStopClarity);
    ShrinkEmbeddedObjectTables();
}

void ResetLightmaps()
{
    ResetLightmapTables();
}

void ResetToolsAndDrags()
{
    ResetSceneTools();
    ResetGeometryTools();
}

void ResetSnapping()
{
    ResetSceneSnapping();
}

void ResetDimensionFields()
{
    ResetSceneDimensionFields();
}

void ResetPanels()
{
    ResetScenePanels();
}

void ResetEditorState()
{
    ResetPanels();
    ResetViewCentre();
    ResetModelAndTools();
}

void ResetModelAndTools()
{
    ResetGameSettings();
    ResetView();
    ResetPointStream();
    ResetCompletionSettings();
    ResetEmbeddedObjects();
    ResetToolsAndDrags();
    ResetSnapping();
    ResetDimensionFields();
    ResetSkeletonTools();
    ResetBuildChoices();
    // The model is no longer the one whose written form was kept.
    ForgetWrittenDocument();
}
