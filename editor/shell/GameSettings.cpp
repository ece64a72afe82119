// The game settings and control parameters with their start values.
#include "shell/GameSettings.h"

GameSettings g_GameSettings;
ControlParameters g_ControlParameters;
int g_ExportSwitchedProjection = 0;

const StoredSettingField kStoredSettings[kStoredSettingCount] = {
    {&GameSettings::ResolutionIndex, nullptr, "ResolutionIndex"},
    {&GameSettings::LocalLighting, nullptr, "LocalLighting"},
    {&GameSettings::Smoothing, nullptr, "Smoothing"},
    {&GameSettings::FieldOfView, nullptr, "FieldOfView"},
    {&GameSettings::BackgroundLighting, nullptr, "BackgroundLighting"},
    {nullptr, &GameSettings::LocalLightLevel, "LocalLightLevel"},
    {nullptr, &GameSettings::BackgroundLightLevel, "BackgroundLightLevel"},
    {&GameSettings::FullScreen, nullptr, "FullScreen"},
    {&GameSettings::ChangeResolutionInWindow, nullptr, "ChangeResolutionInWindow"},
    {nullptr, &GameSettings::ClipDepth, "ClipDepth"},
    {&GameSettings::ReadDistance, nullptr, "ReadDistance"},
    {&GameSettings::LimitReadDistance, nullptr, "LimitReadDistance"},
};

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

void ResetGameSettings()
{
    g_GameSettings = GameSettings{};
    g_ControlParameters = ControlParameters{};
}

void ResetExportSwitchedProjection()
{
    g_ExportSwitchedProjection = 0;
}
