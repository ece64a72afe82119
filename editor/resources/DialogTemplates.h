// Templates of the colour dialog (206), the view-parameters dialog (310),
// the slope question (277) with its icon (278), the object name (285), and
// the game settings (257) and control parameters (272) dialogs.
#pragma once

#include "platform/qt/Gdi.h"
#include "platform/qt/Resources.h"

const DialogTemplate& ColorDialogTemplate();
const DialogTemplate& ParametersDialogTemplate();
const DialogTemplate& SlopeQuestionTemplate();
const DialogTemplate& ObjectNameDialogTemplate();
const DialogTemplate& ShapePropertiesDialogTemplate();  // 297, ShapeDialogTemplate.cpp
const DialogTemplate& MirrorHalfDialogTemplate();       // 314, MirrorDialogTemplate.cpp
const DialogTemplate& MaterialDialogTemplate();         // 219, MaterialDialogTemplate.cpp
const DialogTemplate& TexturePropertiesDialogTemplate();  // 273, TextureDialogTemplate.cpp
const DialogTemplate& WeaponPropertiesDialogTemplate();   // 298, WeaponDialogTemplate.cpp
const DialogTemplate& JointNameDialogTemplate();        // 283, SkeletonDialogTemplates.cpp
const DialogTemplate& JointPropertiesDialogTemplate();  // 280, SkeletonDialogTemplates.cpp
const DialogTemplate& LightSourcePropertiesDialogTemplate();  // 334, LightSourceDialogTemplates.cpp
const DialogTemplate& LightSourceNameDialogTemplate();        // 335, LightSourceDialogTemplates.cpp
const DialogTemplate& LightmapPropertiesDialogTemplate();     // 329, LightmapDialogTemplate.cpp
const DialogTemplate& KindChangeDialogTemplate();             // 286, KindChangeDialogTemplate.cpp
// The kind change dialog makes its three kind buttons itself, in a column
// right of the template's prompt (client pixels).
constexpr int kKindButtonLeft = 390;
constexpr int kKindButtonRight = 585;
const DialogTemplate& LabelQuestionDialogTemplate();          // 318, LabelDialogTemplate.cpp
const DialogTemplate& ObjectPropertiesDialogTemplate();       // 279, ObjectPropertiesDialogTemplate.cpp
const DialogTemplate& AnimatedTemplateDialogTemplate();       // 299, AnimatedTemplateDialogTemplate.cpp
const DialogTemplate& BuildProjectDialogTemplate();           // 303, BuildDialogTemplate.cpp

const DialogTemplate& GameSettingsDialogTemplate();
const DialogTemplate& ControlParametersDialogTemplate();
const DialogTemplate& AutonomousMotionDialogTemplate();  // 281, MotionDialogTemplate.cpp

void RegisterPropertyDialogTemplates();
void RegisterExportDialogTemplates();
void RegisterMotionDialogTemplate();
void RegisterSkeletonDialogTemplates();
void RegisterLightSourceDialogTemplates();
void RegisterLightmapDialogTemplate();
void RegisterKindChangeDialogTemplate();
void RegisterLabelDialogTemplate();
void RegisterObjectPropertiesDialogTemplate();
void RegisterAnimatedTemplateDialogTemplate();
void RegisterLampDialogTemplates();  // 217 and 218, LampDialogTemplates.cpp
void RegisterBuildDialogTemplate();

// The swatch a dialog paints inside its template's frame number `frame`,
// counted in the template's order, clear of the frame's lines; empty when
// the template has no such frame. SwatchFrames.cpp.
CRect SwatchInFrame(UINT dialogId, int frame);

// The font these layouts were measured for: 8-point MS Sans Serif, or what
// the system shows for it. A dialog sets it on itself when it opens.
CFont& TemplateFont();
