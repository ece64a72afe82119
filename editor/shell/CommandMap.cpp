// The main window's command table: every menu command with its place, text
// and handler, from which the menus are built (resources/Menus.cpp). A
// command reaches the handler its row names; a row without one is grayed, so
// its command does nothing.
#include "shell/MenuCommands.h"

#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneRenderer.h"

namespace {

// Marks the commands after which the document is as it was: the file
// commands (and the label, which saves) keep g_DocumentModified themselves,
// the others only read the model, change how it is shown or set what the
// editor's tools and lamps, the lightmap build and the game build use, none
// of which a document keeps. Every other command compares what a save would
// write before and after it, so that no change can end the editor unasked
// and a command that found nothing to act on asks nothing.

const MenuCommand kMenuCommands[] = {
    {ID_NEW_PROJECT, "Файл → Создать", "Новый проект", &COrtavelDlg::OnNewProject, kKeepsDocument},
    {ID_NEW_CONTROLLED_OBJECT, "Файл → Создать", "Управляемый объект",
     &COrtavelDlg::OnNewControlledObject, kKeepsDocument},
    {ID_NEW_AUTONOMOUS_OBJECT, "Файл → Создать", "Автономно управляемый объект",
     &COrtavelDlg::OnNewAutonomousObject, kKeepsDocument},
    {ID_NEW_STATIC_OBJECT, "Файл → Создать", "Неподвижный объект", &COrtavelDlg::OnNewStaticObject, kKeepsDocument},
    {ID_OPEN_PROJECT, "Файл → Открыть", "Проект", &COrtavelDlg::OnOpenProject, kKeepsDocument},
    {ID_OPEN_CONTROLLED_OBJECT, "Файл → Открыть", "Управляемый объект",
     &COrtavelDlg::OnOpenControlledObject, kKeepsDocument},
    {ID_OPEN_AUTONOMOUS_OBJECT, "Файл → Открыть", "Автономно управляемый объект",
     &COrtavelDlg::OnOpenAutonomousObject, kKeepsDocument},
    {ID_OPEN_STATIC_OBJECT, "Файл → Открыть", "Неподвижный объект", &COrtavelDlg::OnOpenStaticObject, kKeepsDocument},
    {ID_SAVE, "Файл", "Сохранить", &COrtavelDlg::OnSave, kKeepsDocument},
    {ID_SAVE_AS, "Файл", "Сохранить как", &COrtavelDlg::OnSaveAs, kKeepsDocument},
    {ID_INSERT_CONTROLLED_OBJECT, "Файл → Вставить", "Управляемый объект", &COrtavelDlg::OnInsertControlledObject},
    {ID_INSERT_AUTONOMOUS_OBJECT, "Файл → Вставить", "Автономно управляемый объект",
     &COrtavelDlg::OnInsertAutonomousObject},
    {ID_INSERT_STATIC_OBJECT, "Файл → Вставить", "Неподвижный объект", &COrtavelDlg::OnInsertStaticObject},
    {ID_CHANGE_DOCUMENT_KIND, "Файл", "Сменить статус", &COrtavelDlg::OnChangeDocumentKind},
    {ID_CREATE_LABEL, "Файл", "Создать этикетку", &COrtavelDlg::OnCreateLabel, kKeepsDocument},
    {ID_PARAMETERS, "Файл", "Параметры", &COrtavelDlg::OnParameters, kKeepsDocument},

    {ID_COPY, "Правка", "Копировать", &COrtavelDlg::OnCopy, kKeepsDocument},
    {ID_PASTE, "Правка", "Вставить", &COrtavelDlg::OnPaste},
    {ID_DELETE_SELECTION, "Правка", "Удалить", &COrtavelDlg::OnDeleteSelection},
    {ID_CLEAR_SELECTION, "Правка", "Снять выделение", &COrtavelDlg::OnClearSelection},
    {ID_HIDE_SELECTION, "Правка", "Скрыть", &COrtavelDlg::OnHideSelection},
    {ID_MIRROR_X, "Правка", "Зеркало по X", &COrtavelDlg::OnMirrorX},
    {ID_MIRROR_Y, "Правка", "Зеркало по Y", &COrtavelDlg::OnMirrorY},
    {ID_MIRROR_Z, "Правка", "Зеркало по Z", &COrtavelDlg::OnMirrorZ},
    {ID_CHANGE_SELECTED_FRONTS, "Правка", "Изменить фронт выделенных полигонов", &COrtavelDlg::OnChangeSelectedFronts},
    {ID_CHANGE_LAST_POLYGON_FRONT, "Правка", "Изменить фронт последнего полигона",
     &COrtavelDlg::OnChangeLastPolygonFront},
    {ID_DELETE_STATIC_OBJECT, "Правка", "Удалить неподвижный объект", &COrtavelDlg::OnDeleteStaticObject},

    {ID_DRAW_CIRCLE, "Рисовать", "Окружность", &COrtavelDlg::OnDrawCircle, kKeepsDocument},
    {ID_DRAW_BALL, "Рисовать", "Шар", &COrtavelDlg::OnDrawBall, kKeepsDocument},
    {ID_DRAW_CYLINDER, "Рисовать", "Цилиндр", &COrtavelDlg::OnDrawCylinder, kKeepsDocument},
    {ID_DRAW_RECTANGLE, "Рисовать", "Прямоугольник", &COrtavelDlg::OnDrawRectangle, kKeepsDocument},
    {ID_DRAW_WALL, "Рисовать", "Стена", &COrtavelDlg::OnDrawWall, kKeepsDocument},
    {ID_LANDSCAPE_WIZARD, "Рисовать", "Мастер ландшафта", nullptr},

    {ID_SHOW_HIDDEN_POLYGONS, "Действия", "Показать / скрыть скрытые полигоны", &COrtavelDlg::OnShowHiddenPolygons,
     kKeepsDocument},
    {ID_CANCEL_HIDING, "Действия", "Отмена скрытия полигонов", &COrtavelDlg::OnCancelHiding},
    {ID_TOGGLE_TRIANGULATION, "Действия", "Показать / скрыть треугонуляцию",
     &COrtavelDlg::OnToggleTriangulation, kKeepsDocument},
    {ID_TOGGLE_STATIC_TRIANGULATION, "Действия", "Показать / скрыть треугонуляцию NO",
     &COrtavelDlg::OnToggleStaticTriangulation, kKeepsDocument},
    {ID_UPDATE_TRIANGULATION, "Действия", "Обновить треугонуляцию",
     &COrtavelDlg::OnUpdateTriangulation, kKeepsDocument},
    {ID_TOGGLE_FRONT_HIGHLIGHT, "Действия", "Показать / скрыть подсветку фронта полигонов",
     &COrtavelDlg::OnToggleFrontHighlight, kKeepsDocument},
    {ID_SHOW_FRONT_ONLY, "Действия", "Показывать только фронт полигонов",
     &COrtavelDlg::OnShowFrontOnly, kKeepsDocument},
    {ID_SHOW_POLYGON_GRID, "Действия", "Показать / скрыть сетку полигонов",
     &COrtavelDlg::OnShowPolygonGrid, kKeepsDocument},
    {ID_SHOW_HIDE_COPIER_TEXTURE, "Действия", "Показать / скрыть текстуру копира",
     &COrtavelDlg::OnShowHideCopierTexture, kKeepsDocument},
    {ID_SHOW_TEXTURE_CELLS, "Действия", "Показать / скрыть текстурные ячейки",
     &COrtavelDlg::OnShowTextureCells, kKeepsDocument},
    {ID_SHOW_LIGHTING, "Действия", "Показать / скрыть освещения", &COrtavelDlg::OnShowLighting, kKeepsDocument},
    {ID_SHOW_STATIC_OBJECTS, "Действия", "Показать / скрыть неподвижные объекты", &COrtavelDlg::OnShowStaticObjects,
     kKeepsDocument},
    {ID_CREATE_MIRROR_HALF, "Действия", "Создать зеркальную половину", &COrtavelDlg::OnCreateMirrorHalf},
    {ID_DELETE_MIRROR_HALF, "Действия", "Удалить зеркальную половину", &COrtavelDlg::OnDeleteMirrorHalf},
    {ID_ELIMINATE_COORDINATE_DISCREPANCY, "Действия", "Устранить разбежность координат",
     &COrtavelDlg::OnEliminateCoordinateDiscrepancy},
    {ID_CUT_BY_SELECTION, "Действия", "Вырез по выделению", &COrtavelDlg::OnCutBySelection},
    {ID_DELETE_SNAP_POINTS, "Действия", "Удалить точки привязок", &COrtavelDlg::OnDeleteSnapPoints},
    {ID_DELETE_AUTONOMOUS_OBJECTS, "Действия", "Удалить автономно управляемые объекты",
     &COrtavelDlg::OnDeleteAutonomousObjects},
    {ID_DELETE_CONTROLLED_OBJECT, "Действия", "Удалить управляемыей объект", &COrtavelDlg::OnDeleteControlledObject},
    {ID_DELETE_STATIC_OBJECTS, "Действия", "Удалить неподвижные объекты", &COrtavelDlg::OnDeleteStaticObjects},
    {ID_TOGGLE_INSERT_STATUS, "Действия", "Смена статуса неподвижного объекта", &COrtavelDlg::OnToggleInsertStatus,
     kKeepsDocument},
    {ID_ADD_JOINT, "Действия", "Добавить шарнир", &COrtavelDlg::OnAddJoint},
    {ID_LINK_SKELETON, "Действия", "Связать остов", &COrtavelDlg::OnLinkSkeleton, kKeepsDocument},
    {ID_DELETE_JOINTS, "Действия", "Удалить шарниры", &COrtavelDlg::OnDeleteJoints},
    {ID_BIND_SELECTION_TO_JOINT, "Действия", "Связать выделеное с шарниром", &COrtavelDlg::OnBindSelectionToJoint},
    {ID_FIX_NEUTRAL_POSE, "Действия", "Зафиксировать нейтральную позицию", &COrtavelDlg::OnFixNeutralPose},
    {ID_SET_NEUTRAL_POSE, "Действия", "Установить в нейтральную позицию", &COrtavelDlg::OnSetNeutralPose},
    {ID_FIX_POSE, "Действия", "Зафиксировать позицию", &COrtavelDlg::OnFixPose},
    {ID_DELETE_MOTION_BOUNDS, "Действия", "Удалить границы движения обыекта", &COrtavelDlg::OnDeleteMotionBounds},
    {ID_DELETE_VIEW_BOXES, "Действия", "Удалить все боксы взглядов", &COrtavelDlg::OnDeleteViewBoxes},
    {ID_SHOW_VIEW_BOXES, "Действия", "Показать / скрыть все боксы взглядов",
     &COrtavelDlg::OnShowViewBoxes, kKeepsDocument},
    {ID_FINISH_VIEW_BOX, "Действия", "Закончить бокс", &COrtavelDlg::OnFinishViewBox, kKeepsDocument},
    {ID_SET_FLASH_POINT, "Действия", "Установить точку вспышки", &COrtavelDlg::OnSetFlashPoint},
    {ID_GENERATE_OPENGL_CODE, "Действия", "Генерировать код OpenGL",
     &COrtavelDlg::OnGenerateOpenGLCode, kKeepsDocument},
    {ID_BUILD_PROJECT, "Действия", "Собрать проект", &COrtavelDlg::OnBuildProject, kKeepsDocument},

    {ID_MATERIAL, "Свойства", "Материал", &COrtavelDlg::OnMaterial, kKeepsDocument},
    {ID_EDITOR_LAMPS, "Свойства", "Лампы подсветки чертежа", &COrtavelDlg::OnEditorLamps, kKeepsDocument},
    {ID_TEXTURE_PROPERTIES, "Свойства", "Текстуры", &COrtavelDlg::OnTextureProperties, kKeepsDocument},
    {ID_SHAPE_PROPERTIES, "Свойства", "Фигуры", &COrtavelDlg::OnShapeProperties, kKeepsDocument},
    {ID_LIGHT_SOURCE_PROPERTIES, "Свойства", "Источника света", &COrtavelDlg::OnLightSourceProperties},
    {ID_SHADOW_PROPERTIES, "Свойства", "Теней", &COrtavelDlg::OnShadowProperties, kKeepsDocument},
    {ID_OBJECT_PROPERTIES, "Свойства", "Объекта", &COrtavelDlg::OnObjectProperties},
    {ID_JOINT_PROPERTIES, "Свойства", "Шарнира", &COrtavelDlg::OnJointProperties},
    {ID_WEAPON_PROPERTIES, "Свойства", "Оружия", &COrtavelDlg::OnWeaponProperties},

    {ID_CHOOSE_TEXTURE, "Текстуры", "Выбрать текстуру", &COrtavelDlg::OnChooseTexture},
    {ID_LOAD_COPIER_TEXTURE, "Текстуры", "Вывод текстуры копира", &COrtavelDlg::OnLoadCopierTexture, kKeepsDocument},
    {ID_BIND_COPIER_TEXTURE, "Текстуры", "Связать текстуру копира с чертежом",
     &COrtavelDlg::OnBindCopierTexture, kKeepsDocument},
    {ID_AUTO_TEXTURE_COORDINATES, "Текстуры", "Автогенерация текстурных координат",
     &COrtavelDlg::OnAutoTextureCoordinates},
    {ID_CREATE_ANIMATED_TEXTURE_TEMPLATE, "Текстуры", "Создать шаблон анимированной текстуры",
     &COrtavelDlg::OnCreateAnimatedTextureTemplate, kKeepsDocument},
    {ID_CHOOSE_SHOT_TEXTURE, "Текстуры", "Выбрать текстуру для выстрела", &COrtavelDlg::OnChooseShotTexture},
    {ID_CHOOSE_EXPLOSION_TEXTURE, "Текстуры", "Выбрать текстуру для анимации разрыва",
     &COrtavelDlg::OnChooseExplosionTexture},
    {ID_CHOOSE_FLASH_TEXTURE, "Текстуры", "Выбрать текстуру для вспышки", &COrtavelDlg::OnChooseFlashTexture},
    {ID_CLEAR_EXPLOSION_TEXTURES, "Текстуры", "Обнулить текстуры анимации разрыва",
     &COrtavelDlg::OnClearExplosionTextures},

    {ID_ADD_LIGHT_SOURCE, "Освещение", "Добавить источник света", &COrtavelDlg::OnAddLightSource},
    {ID_DELETE_LIGHT_SOURCE, "Освещение", "Удалить источник света", &COrtavelDlg::OnDeleteLightSource},
    {ID_DELETE_ALL_LIGHT_SOURCES, "Освещение", "Удалить все источники света", &COrtavelDlg::OnDeleteAllLightSources},
    {ID_CREATE_LIGHTMAP, "Освещение", "Создать карту освещения", &COrtavelDlg::OnCreateLightmap},
    {ID_TEST_LIGHTMAP, "Освещение", "Тест карты освещения", &COrtavelDlg::OnTestLightmap},

    {ID_GAME_SETTINGS, "Игра", "Настройки игры", &COrtavelDlg::OnGameSettings},
    {ID_CONTROL_PARAMETERS, "Игра", "Параметры управления", &COrtavelDlg::OnControlParameters},
    {ID_AUTONOMOUS_MOTION, "Игра", "Движение автономного объекта", &COrtavelDlg::OnAutonomousMotion},

    {ID_SHOW_STATISTICS, "Статистика", "Показать статистику", &COrtavelDlg::OnShowStatistics, kKeepsDocument},

    {ID_EXPLORER_PANEL, "Панели", "Проводник", &COrtavelDlg::OnExplorerPanel, kKeepsDocument},
    {ID_DIMENSION_PANEL, "Панели", "Размерность", &COrtavelDlg::OnDimensionPanel, kKeepsDocument},
    {ID_OBJECTS_PANEL, "Панели", "Панель объектов", &COrtavelDlg::OnObjectsPanel, kKeepsDocument},

    {ID_RUN_TEST_MODE, "Тестирование", "Запустить в тестовом режиме", &COrtavelDlg::OnRunTestMode, kKeepsDocument},

    {ID_PANEL_INSERT, "Panel_Obekt", "Вставить", &COrtavelDlg::OnPanelInsert},
    {ID_PANEL_OPEN, "Panel_Obekt", "Открыть", &COrtavelDlg::OnPanelOpen, kKeepsDocument},
    {ID_PANEL_TRANSPARENCY, "Panel_Obekt", "Прозрачность панели", &COrtavelDlg::OnPanelTransparency, kKeepsDocument},
    {ID_PANEL_CAPTIONS, "Panel_Obekt", "Подписи", &COrtavelDlg::OnPanelCaptions, kKeepsDocument},

    {ID_UPDATE_MAPPING_PARAMETERS, "Lev_Kn", "Обновить парамераметры наложения текстуры",
     &COrtavelDlg::OnUpdateMappingParameters},
    {ID_UPDATE_POLYGON_COLOR, "Lev_Kn", "Обновить цвет полигона", &COrtavelDlg::OnUpdatePolygonColor},
    {ID_UPDATE_SELECTED_POLYGONS_COLOR, "Lev_Kn", "Обновить цвет выделеных полигонов",
     &COrtavelDlg::OnUpdateSelectedPolygonsColor},
    {ID_COPY_TEXTURE, "Lev_Kn → Текстуры", "Копировать текстуру", &COrtavelDlg::OnCopyTexture, kKeepsDocument},
    {ID_COPY_MAPPING_PARAMETERS, "Lev_Kn → Текстуры", "Копировать параметры наложения",
     &COrtavelDlg::OnCopyMappingParameters, kKeepsDocument},
    {ID_COPY_POLYGON_COLOR, "Lev_Kn → Цвет", "Копировать цвет полигона", &COrtavelDlg::OnCopyPolygonColor,
     kKeepsDocument},
    {ID_COPY_ALL, "Lev_Kn", "Копировать все", &COrtavelDlg::OnCopyAll, kKeepsDocument},
    {ID_TEXTURE_POLYGON, "Lev_Kn", "Текстурировать", &COrtavelDlg::OnTexturePolygon},
    {ID_TEXTURE_SELECTED_POLYGONS, "Lev_Kn", "Текстурировать выделеные полигоны",
     &COrtavelDlg::OnTextureSelectedPolygons},
};

}  // namespace

// The span views the static table itself, so it stays valid for the whole program and follows the
// table's row order. Any change to that order, or to a row's menu path or text, changes the menus
// built from it.
std::span<const MenuCommand> EditorMenuCommands() { return kMenuCommands; }

// Scans the table from the top on each call, so the cost grows with the number of rows. If an id
// appeared twice, only its first row could ever be found. The pointer returned points into the
// static table and never dangles.
const MenuCommand* FindMenuCommand(UINT id)
{
    // The first row with a matching id wins, and the scan stops there.
    for (const auto& command : kMenuCommands)
        if (command.id == id)
            return &command;
    // Ids the table does not hold, such as the dialog's own buttons, end up here so that the
    // caller can pass them on.
    return nullptr;
}

// Routes every command id. Ids outside the table go to the base dialog class. A row with no
// handler is swallowed as handled. Any other row runs its handler inside a frame hold and a model
// write, with the row's effect deciding how the call is wrapped. A table command never reaches the
// base class, so handling an id both here and in the base class would leave the base copy unused.
BOOL COrtavelDlg::OnCommand(UINT id)
{
    // Runs the lookup for every command the dialog receives, including ids that belong to no menu.
    const MenuCommand* command = FindMenuCommand(id);
    // Returning the base class's answer leaves ids the table does not know to the dialog's default
    // handling.
    if (command == nullptr)
        return CDialog::OnCommand(id);
    // Returning TRUE reports a handled command. The row whose handler is null (only the landscape
    // wizard in this table) therefore does nothing: no redraw hold, no model write and no effect
    // check are set up for it.
    if (command->handler == nullptr)
        return TRUE;
    // However many times the command asks for a redraw, its end draws once.
    SceneFrameHold frames(*this);
    // Even a command that keeps the document may write the model: the
    // triangulation's rebuild the triangle lists, New and Open all of it.
    const ModelWrite write;
    // The lambda captures this and a pointer into the static table, and both outlive the call. A
    // row that gives no fifth value takes the effect member's default through aggregate
    // initialization, so only kKeepsDocument rows differ from it. Locals are destroyed in reverse
    // order, so the model write closes before the frame hold does. The single draw at the hold's
    // end therefore comes after the write has finished; declaring the two the other way round
    // would draw while the write is still open.
    RunByDocumentEffect(command->effect, [this, command] { (this->*command->handler)(); });
    // TRUE for every table command, whatever the handler did, so the base class never handles
    // these ids a second time.
    return TRUE;
}
