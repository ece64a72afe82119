// The program-wide state of the editor, put back to the values it has when
// the editor starts. Every test of the binary shares the tables, so the one
// editor fixture (MainWindowFixture) calls ResetEditorState before starting
// the main window and after closing it; a fixture then sets only the
// scenario its tests need, and a test that starts a case again mid-way
// resets the groups it changed.
#pragma once

void ResetEditorState();
// All but the layout the window sets when it starts: for a fixture that
// wants a plain scene in the window it has started.
void ResetModelAndTools();

void ResetPanels();
void ResetView();  // all but the centre, which the window's layout sets
void ResetPointStream();         // every slot, the triangle lists, the clipboard
void ResetCompletionSettings();  // texture, mapping, material, drawing colour
void ResetEmbeddedObjects();     // the document's objects, lamps, lights, joints, lightmaps
void ResetLightmaps();
void ResetToolsAndDrags();
void ResetSnapping();
void ResetDimensionFields();
