// The game's settings and control parameters: what the level file carries
// for the runtime and the project file keeps (all but the fields marked as
// living only while the editor runs). They belong to the scene model.
#pragma once

#include <array>

// Values of GameSettings::ResolutionIndex, in the order of the dialog's list.
enum ScreenResolution {
    RES_320_200 = 0,
    RES_400_300 = 1,
    RES_512_384 = 2,
    RES_640_480 = 3,
    RES_800_600 = 4,
    RES_1024_768 = 5,
    RES_1280_1024 = 6,
};

// New and Open put ClipDepth back to this value.
constexpr double kDefaultClipDepth = 1000.0;

struct GameSettings {
    int ResolutionIndex = RES_1024_768;
    int LocalLighting = 0;
    int BackgroundLighting = 0;
    int Smoothing = 1;
    int FieldOfView = 60;  // degrees, vertical; also the editor's perspective
    double LocalLightLevel = 1.0;
    double BackgroundLightLevel = 0.18;
    int FullScreen = 1;
    int ChangeResolutionInWindow = 0;
    double ClipDepth = kDefaultClipDepth;
    int ReadDistance = 1000;
    int LimitReadDistance = 0;
    // Not stored in documents.
    int QualityFilter = 1;
    int Fog = 1;
    int HideBackFaces = 0;
};
extern GameSettings g_GameSettings;

// Where the level file writes a setting: among the header's settings, or
// after the light sources.
enum class LevelFilePart { Settings, AfterLights };

// One field of GameSettings, a whole number or a double (the other pointer
// null), with the label a refusal of the level file names it by (doubles
// only), its place among the fields a document stores (kNotInDocuments for
// the three it does not) and its part of the level file.
struct StoredSettingField {
    int GameSettings::*whole;
    double GameSettings::*real;
    const char* name;
    const char* label = nullptr;
    int documentPlace = 0;
    LevelFilePart levelPart = LevelFilePart::Settings;
};
constexpr int kNotInDocuments = -1;

// Every field once, in the level file's order within each part.
constexpr int kGameSettingFieldCount = 15;
extern const StoredSettingField kGameSettingFields[kGameSettingFieldCount];

// The fields a document stores, in its order (by documentPlace).
constexpr int kStoredSettingCount = 12;
extern const std::array<StoredSettingField, kStoredSettingCount> kStoredSettings;

enum ControlViewMode {
    VIEW_WALK_EYES = 1,
    VIEW_CAR_EYES = 2,
    VIEW_WALK_OBJECT = 3,
    VIEW_CAR_OBJECT = 4,
};

enum ControlScheme {
    SCHEME_MOUSE_TURN = 1,
    SCHEME_KEY_TURN = 2,
};

// The doubles after CameraFollowCar are stored as kStoredControlValues lists
// them.
struct ControlParameters {
    int ViewMode = VIEW_WALK_EYES;
    double StopClarity = 11.0;
    int StopClarityMaximal = 1;
    int Scheme = SCHEME_MOUSE_TURN;
    // Not stored in documents.
    int CameraFollowWalk = 20;
    int CameraFollowCar = 10;

    double WalkMaxSpeed = 6.0;
    double WalkTurnFactor = 1.7;
    double WalkAcceleration = 1.0;
    double WalkLookDown = 70.0;  // degrees
    double WalkLookUp = 70.0;    // degrees
    double WalkCrouchDepth = 6.0;
    double WalkJumpHeight = 20.0;
    double WalkHitSpeedLoss = 2.0;
    double WalkHitSlideAngle = 70.0;  // degrees
    double CarMaxSpeed = 5.0;
    double CarTurnFactor = 7.0;
    double CarAcceleration = 0.07;
    double CarFastAcceleration = 0.3;
    double CarSteeringReturn = 0.4;
    double CarBrake = 0.4;
    double CarReverseBrake = 0.7;
    double CarInertia = 0.01;
    double CarSteeringRate = 0.2;
    double CarFastSteeringRate = 0.5;
    double CarFastTurnFactor = 1.5;
    double CarRollFactor = 0.8;
    double CarHitTurnaround = 50.0;
    double CarHitSpeedLoss = 2.0;
    double CarHitSlideAngle = 60.0;  // degrees
    double CarMaxSway = 4.0;
    double CarEngineShake = 0.17;
};
extern ControlParameters g_ControlParameters;

// The stored doubles of ControlParameters in the order documents and level
// files carry them, each with the name a refusal shows.
struct StoredControlValue {
    double ControlParameters::*value;
    const char* label;
};
constexpr int kStoredControlValueCount = 26;
extern const StoredControlValue kStoredControlValues[kStoredControlValueCount];

// 1 while a test run has switched a perspective view to parallel and owes
// the switch back.
extern int g_ExportSwitchedProjection;

// The settings and control values as the editor starts with them.
void ResetGameSettings();
void ResetExportSwitchedProjection();
