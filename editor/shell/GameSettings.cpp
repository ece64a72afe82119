// The game settings and control parameters with their start values.
#include "shell/GameSettings.h"

// Starts with the member defaults of GameSettings; ResetGameSettings assigns those same defaults
// again.
GameSettings g_GameSettings;
ControlParameters g_ControlParameters;
int g_ExportSwitchedProjection = 0;

namespace {

// Shortens the last two rows of the table below, the only fields written after the light sources.
constexpr LevelFilePart kAfterLights = LevelFilePart::AfterLights;

}  // namespace

// The level file has both lighting switches before smoothing and the light
// levels after the lights; the document keeps neither order.
const StoredSettingField kGameSettingFields[kGameSettingFieldCount] = {
    {&GameSettings::ResolutionIndex, nullptr, "ResolutionIndex", nullptr, 0},
    {&GameSettings::LocalLighting, nullptr, "LocalLighting", nullptr, 1},
    {&GameSettings::BackgroundLighting, nullptr, "BackgroundLighting", nullptr, 4},
    {&GameSettings::Smoothing, nullptr, "Smoothing", nullptr, 2},
    {&GameSettings::FieldOfView, nullptr, "FieldOfView", nullptr, 3},
    {&GameSettings::FullScreen, nullptr, "FullScreen", nullptr, 7},
    {&GameSettings::ChangeResolutionInWindow, nullptr, "ChangeResolutionInWindow", nullptr, 8},
    {nullptr, &GameSettings::ClipDepth, "ClipDepth", "глубина отсечения", 9},
    {&GameSettings::ReadDistance, nullptr, "ReadDistance", nullptr, 10},
    {&GameSettings::LimitReadDistance, nullptr, "LimitReadDistance", nullptr, 11},
    {&GameSettings::QualityFilter, nullptr, "QualityFilter", nullptr, kNotInDocuments},
    {&GameSettings::Fog, nullptr, "Fog", nullptr, kNotInDocuments},
    {&GameSettings::HideBackFaces, nullptr, "HideBackFaces", nullptr, kNotInDocuments},
    {nullptr, &GameSettings::LocalLightLevel, "LocalLightLevel", "уровень локального освещения", 5, kAfterLights},
    {nullptr, &GameSettings::BackgroundLightLevel, "BackgroundLightLevel", "уровень фонового освещения", 6,
     kAfterLights},
};

namespace {

// Puts each stored field at the index its documentPlace gives and skips the three marked
// kNotInDocuments. The twelve other places are 0 to 11, each used once, so every slot gets a
// field. For example, BackgroundLighting comes third in the level file's order but has place 4, so
// it lands in stored[4], after Smoothing (2) and FieldOfView (3).
std::array<StoredSettingField, kStoredSettingCount> InDocumentOrder()
{
    // Value-initialised, so a slot that no field claimed would hold null pointers and a null name.
    std::array<StoredSettingField, kStoredSettingCount> stored{};
    for (const StoredSettingField& f : kGameSettingFields)
        if (f.documentPlace != kNotInDocuments)
            stored[static_cast<std::size_t>(f.documentPlace)] = f;
    return stored;
}

}  // namespace

// Built once, during static initialisation, from kGameSettingFields; readers walk it in document
// order.
const std::array<StoredSettingField, kStoredSettingCount> kStoredSettings = InDocumentOrder();

// The rows follow the declaration order of the 26 doubles after CameraFollowCar: nine walking
// values, then seventeen car values. A reader or writer that walks this table depends on that
// order.
const StoredControlValue kStoredControlValues[kStoredControlValueCount] = {
    {&ControlParameters::WalkMaxSpeed, "максимальная скорость ходьбы"},
    {&ControlParameters::WalkTurnFactor, "коэффициент поворота при ходьбе"},
    {&ControlParameters::WalkAcceleration, "ускорение ходьбы"},
    {&ControlParameters::WalkLookDown, "взгляд вниз"},
    {&ControlParameters::WalkLookUp, "взгляд вверх"},
    {&ControlParameters::WalkCrouchDepth, "глубина приседания"},
    {&ControlParameters::WalkJumpHeight, "высота прыжка"},
    {&ControlParameters::WalkHitSpeedLoss, "потеря скорости при ударе (ходьба)"},
    {&ControlParameters::WalkHitSlideAngle, "угол скольжения при ударе (ходьба)"},
    {&ControlParameters::CarMaxSpeed, "максимальная скорость машины"},
    {&ControlParameters::CarTurnFactor, "коэффициент поворота машины"},
    {&ControlParameters::CarAcceleration, "ускорение машины"},
    {&ControlParameters::CarFastAcceleration, "быстрое ускорение машины"},
    {&ControlParameters::CarSteeringReturn, "возврат руля"},
    {&ControlParameters::CarBrake, "тормоз"},
    {&ControlParameters::CarReverseBrake, "тормоз заднего хода"},
    {&ControlParameters::CarInertia, "инерция машины"},
    {&ControlParameters::CarSteeringRate, "скорость руления"},
    {&ControlParameters::CarFastSteeringRate, "быстрое руление"},
    {&ControlParameters::CarFastTurnFactor, "коэффициент быстрого поворота"},
    {&ControlParameters::CarRollFactor, "коэффициент крена"},
    {&ControlParameters::CarHitTurnaround, "разворот при ударе (машина)"},
    {&ControlParameters::CarHitSpeedLoss, "потеря скорости при ударе (машина)"},
    {&ControlParameters::CarHitSlideAngle, "угол скольжения при ударе (машина)"},
    {&ControlParameters::CarMaxSway, "максимальное раскачивание"},
    {&ControlParameters::CarEngineShake, "тряска двигателя"},
};

// Value-initialised structs put every field back to its default, including the fields documents do
// not store. g_ExportSwitchedProjection is left alone; it has its own reset.
void ResetGameSettings()
{
    g_GameSettings = GameSettings{};
    g_ControlParameters = ControlParameters{};
}

void ResetExportSwitchedProjection()
{
    g_ExportSwitchedProjection = 0;
}
