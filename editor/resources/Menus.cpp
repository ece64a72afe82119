// The three menus of the main window: the menu bar (133), the objects panel's
// popup (320) and the drawing area's popup (328), built from one command table.
#include "editor/resources/EditorResources.h"
#include "editor/resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

const MenuCommand kMenuCommands[] = {
    {ID_NEW_PROJECT, "Файл → Создать", "Новый проект", &COrtavelDlg::OnNewProject},
    {ID_NEW_CONTROLLED_OBJECT, "Файл → Создать", "Управляемый объект", &COrtavelDlg::OnNewControlledObject},
    {ID_NEW_AUTONOMOUS_OBJECT, "Файл → Создать", "Автономно управляемый объект", &COrtavelDlg::OnNewAutonomousObject},
    {ID_NEW_STATIC_OBJECT, "Файл → Создать", "Неподвижный объект", &COrtavelDlg::OnNewStaticObject},
    {ID_OPEN_PROJECT, "Файл → Открыть", "Проект", &COrtavelDlg::OnOpenProject},
    {ID_OPEN_CONTROLLED_OBJECT, "Файл → Открыть", "Управляемый объект", &COrtavelDlg::OnOpenControlledObject},
    {ID_OPEN_AUTONOMOUS_OBJECT, "Файл → Открыть", "Автономно управляемый объект", &COrtavelDlg::OnOpenAutonomousObject},
    {ID_OPEN_STATIC_OBJECT, "Файл → Открыть", "Неподвижный объект", &COrtavelDlg::OnOpenStaticObject},
    {ID_SAVE, "Файл", "Сохранить", &COrtavelDlg::OnSave},
    {ID_SAVE_AS, "Файл", "Сохранить как", &COrtavelDlg::OnSaveAs},
    {ID_INSERT_CONTROLLED_OBJECT, "Файл → Вставить", "Управляемый объект", &COrtavelDlg::OnInsertControlledObject},
    {ID_INSERT_AUTONOMOUS_OBJECT, "Файл → Вставить", "Автономно управляемый объект",
     &COrtavelDlg::OnInsertAutonomousObject},
    {ID_INSERT_STATIC_OBJECT, "Файл → Вставить", "Неподвижный объект", &COrtavelDlg::OnInsertStaticObject},
    {ID_CHANGE_DOCUMENT_KIND, "Файл", "Сменить статус", &COrtavelDlg::OnChangeDocumentKind},
    {ID_CREATE_LABEL, "Файл", "Создать этикетку", &COrtavelDlg::OnCreateLabel},
    {ID_PARAMETERS, "Файл", "Параметры", &COrtavelDlg::OnParameters},

    {ID_COPY, "Правка", "Копировать", &COrtavelDlg::OnCopy},
    {ID_PASTE, "Правка", "Вставить", &COrtavelDlg::OnPaste},
    {ID_DELETE_SELECTION, "Правка", "Удалить", &COrtavelDlg::OnDeleteSelection},
    {ID_CLEAR_SELECTION, "Правка", "Снять выделение", &COrtavelDlg::OnClearSelection},
    {ID_HIDE_SELECTION, "Правка", "Скрыть", &COrtavelDlg::OnHideSelection},
    {ID_MIRROR_X, "Правка", "Зеркало по X", &COrtavelDlg::OnMirrorX},
    {ID_MIRROR_Y, "Правка", "Зеркало по Y", &COrtavelDlg::OnMirrorY},
    {ID_MIRROR_Z, "Правка", "Зеркало по Z", &COrtavelDlg::OnMirrorZ},
    {ID_CHANGE_SELECTED_FRONTS, "Правка", "Изменить фронт выделенных полигонов", &COrtavelDlg::OnChangeSelectedFronts},
    {ID_CHANGE_LAST_POLYGON_FRONT, "Правка", "Изменить фронт последнего полигона", &COrtavelDlg::OnChangeLastPolygonFront},
    {ID_DELETE_STATIC_OBJECT, "Правка", "Удалить неподвижный объект", &COrtavelDlg::OnDeleteStaticObject},

    {ID_DRAW_CIRCLE, "Рисовать", "Окружность", &COrtavelDlg::OnDrawCircle},
    {ID_DRAW_BALL, "Рисовать", "Шар", &COrtavelDlg::OnDrawBall},
    {ID_DRAW_CYLINDER, "Рисовать", "Цилиндр", &COrtavelDlg::OnDrawCylinder},
    {ID_DRAW_RECTANGLE, "Рисовать", "Прямоугольник", &COrtavelDlg::OnDrawRectangle},
    {ID_DRAW_WALL, "Рисовать", "Стена", &COrtavelDlg::OnDrawWall},
    {ID_LANDSCAPE_WIZARD, "Рисовать", "Мастер ландшафта", nullptr},

    {ID_SHOW_HIDDEN_POLYGONS, "Действия", "Показать / скрыть скрытые полигоны", &COrtavelDlg::OnShowHiddenPolygons},
    {ID_CANCEL_HIDING, "Действия", "Отмена скрытия полигонов", &COrtavelDlg::OnCancelHiding},
    {ID_TOGGLE_TRIANGULATION, "Действия", "Показать / скрыть треугонуляцию", &COrtavelDlg::OnToggleTriangulation},
    {ID_TOGGLE_STATIC_TRIANGULATION, "Действия", "Показать / скрыть треугонуляцию NO",
     &COrtavelDlg::OnToggleStaticTriangulation},
    {ID_UPDATE_TRIANGULATION, "Действия", "Обновить треугонуляцию", &COrtavelDlg::OnUpdateTriangulation},
    {ID_TOGGLE_FRONT_HIGHLIGHT, "Действия", "Показать / скрыть подсветку фронта полигонов",
     &COrtavelDlg::OnToggleFrontHighlight},
    {ID_SHOW_FRONT_ONLY, "Действия", "Показывать только фронт полигонов", &COrtavelDlg::OnShowFrontOnly},
    {ID_SHOW_POLYGON_GRID, "Действия", "Показать / скрыть сетку полигонов", &COrtavelDlg::OnShowPolygonGrid},
    {ID_SHOW_HIDE_COPIER_TEXTURE, "Действия", "Показать / скрыть текстуру копира",
     &COrtavelDlg::OnShowHideCopierTexture},
    {ID_SHOW_TEXTURE_CELLS, "Действия", "Показать / скрыть текстурные ячейки", &COrtavelDlg::OnShowTextureCells},
    {ID_SHOW_LIGHTING, "Действия", "Показать / скрыть освещения", &COrtavelDlg::OnShowLighting},
    {ID_SHOW_STATIC_OBJECTS, "Действия", "Показать / скрыть неподвижные объекты", &COrtavelDlg::OnShowStaticObjects},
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
    {ID_TOGGLE_INSERT_STATUS, "Действия", "Смена статуса неподвижного объекта", &COrtavelDlg::OnToggleInsertStatus},
    {ID_ADD_JOINT, "Действия", "Добавить шарнир", &COrtavelDlg::OnAddJoint},
    {ID_LINK_SKELETON, "Действия", "Связать остов", &COrtavelDlg::OnLinkSkeleton},
    {ID_DELETE_JOINTS, "Действия", "Удалить шарниры", &COrtavelDlg::OnDeleteJoints},
    {ID_BIND_SELECTION_TO_JOINT, "Действия", "Связать выделеное с шарниром", &COrtavelDlg::OnBindSelectionToJoint},
    {ID_FIX_NEUTRAL_POSE, "Действия", "Зафиксировать нейтральную позицию", &COrtavelDlg::OnFixNeutralPose},
    {ID_SET_NEUTRAL_POSE, "Действия", "Установить в нейтральную позицию", &COrtavelDlg::OnSetNeutralPose},
    {ID_FIX_POSE, "Действия", "Зафиксировать позицию", &COrtavelDlg::OnFixPose},
    {ID_DELETE_MOTION_BOUNDS, "Действия", "Удалить границы движения обыекта", &COrtavelDlg::OnDeleteMotionBounds},
    {ID_DELETE_VIEW_BOXES, "Действия", "Удалить все боксы взглядов", &COrtavelDlg::OnDeleteViewBoxes},
    {ID_SHOW_VIEW_BOXES, "Действия", "Показать / скрыть все боксы взглядов", &COrtavelDlg::OnShowViewBoxes},
    {ID_FINISH_VIEW_BOX, "Действия", "Закончить бокс", &COrtavelDlg::OnFinishViewBox},
    {ID_SET_FLASH_POINT, "Действия", "Установить точку вспышки", &COrtavelDlg::OnSetFlashPoint},
    {ID_GENERATE_OPENGL_CODE, "Действия", "Генерировать код OpenGL", &COrtavelDlg::OnGenerateOpenGLCode},
    {ID_BUILD_PROJECT, "Действия", "Собрать проект", &COrtavelDlg::OnBuildProject},

    {ID_MATERIAL, "Свойства", "Материал", &COrtavelDlg::OnMaterial},
    {ID_EDITOR_LAMPS, "Свойства", "Лампы подсветки чертежа", &COrtavelDlg::OnEditorLamps},
    {ID_TEXTURE_PROPERTIES, "Свойства", "Текстуры", &COrtavelDlg::OnTextureProperties},
    {ID_SHAPE_PROPERTIES, "Свойства", "Фигуры", &COrtavelDlg::OnShapeProperties},
    {ID_LIGHT_SOURCE_PROPERTIES, "Свойства", "Источника света", &COrtavelDlg::OnLightSourceProperties},
    {ID_SHADOW_PROPERTIES, "Свойства", "Теней", &COrtavelDlg::OnShadowProperties},
    {ID_OBJECT_PROPERTIES, "Свойства", "Объекта", &COrtavelDlg::OnObjectProperties},
    {ID_JOINT_PROPERTIES, "Свойства", "Шарнира", &COrtavelDlg::OnJointProperties},
    {ID_WEAPON_PROPERTIES, "Свойства", "Оружия", &COrtavelDlg::OnWeaponProperties},

    {ID_CHOOSE_TEXTURE, "Текстуры", "Выбрать текстуру", &COrtavelDlg::OnChooseTexture},
    {ID_LOAD_COPIER_TEXTURE, "Текстуры", "Вывод текстуры копира", &COrtavelDlg::OnLoadCopierTexture},
    {ID_BIND_COPIER_TEXTURE, "Текстуры", "Связать текстуру копира с чертежом", &COrtavelDlg::OnBindCopierTexture},
    {ID_AUTO_TEXTURE_COORDINATES, "Текстуры", "Автогенерация текстурных координат",
     &COrtavelDlg::OnAutoTextureCoordinates},
    {ID_CREATE_ANIMATED_TEXTURE_TEMPLATE, "Текстуры", "Создать шаблон анимированной текстуры",
     &COrtavelDlg::OnCreateAnimatedTextureTemplate},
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

    {ID_SHOW_STATISTICS, "Статистика", "Показать статистику", &COrtavelDlg::OnShowStatistics},

    {ID_EXPLORER_PANEL, "Панели", "Проводник", &COrtavelDlg::OnExplorerPanel},
    {ID_DIMENSION_PANEL, "Панели", "Размерность", &COrtavelDlg::OnDimensionPanel},
    {ID_OBJECTS_PANEL, "Панели", "Панель объектов", &COrtavelDlg::OnObjectsPanel},

    {ID_RUN_TEST_MODE, "Тестирование", "Запустить в тестовом режиме", &COrtavelDlg::OnRunTestMode},

    {ID_PANEL_INSERT, "Panel_Obekt", "Вставить", &COrtavelDlg::OnPanelInsert},
    {ID_PANEL_OPEN, "Panel_Obekt", "Открыть", &COrtavelDlg::OnPanelOpen},
    {ID_PANEL_TRANSPARENCY, "Panel_Obekt", "Прозрачность панели", &COrtavelDlg::OnPanelTransparency},
    {ID_PANEL_CAPTIONS, "Panel_Obekt", "Подписи", &COrtavelDlg::OnPanelCaptions},

    {ID_UPDATE_MAPPING_PARAMETERS, "Lev_Kn", "Обновить парамераметры наложения текстуры",
     &COrtavelDlg::OnUpdateMappingParameters},
    {ID_UPDATE_POLYGON_COLOR, "Lev_Kn", "Обновить цвет полигона", &COrtavelDlg::OnUpdatePolygonColor},
    {ID_UPDATE_SELECTED_POLYGONS_COLOR, "Lev_Kn", "Обновить цвет выделеных полигонов",
     &COrtavelDlg::OnUpdateSelectedPolygonsColor},
    {ID_COPY_TEXTURE, "Lev_Kn → Текстуры", "Копировать текстуру", &COrtavelDlg::OnCopyTexture},
    {ID_COPY_MAPPING_PARAMETERS, "Lev_Kn → Текстуры", "Копировать параметры наложения",
     &COrtavelDlg::OnCopyMappingParameters},
    {ID_COPY_POLYGON_COLOR, "Lev_Kn → Цвет", "Копировать цвет полигона", &COrtavelDlg::OnCopyPolygonColor},
    {ID_COPY_ALL, "Lev_Kn", "Копировать все", &COrtavelDlg::OnCopyAll},
    {ID_TEXTURE_POLYGON, "Lev_Kn", "Текстурировать", &COrtavelDlg::OnTexturePolygon},
    {ID_TEXTURE_SELECTED_POLYGONS, "Lev_Kn", "Текстурировать выделеные полигоны",
     &COrtavelDlg::OnTextureSelectedPolygons},
};

// A separator line goes before each of these items; an item that opens a new
// popup gets its separator in front of that popup.
constexpr std::array kSeparatorBefore = {
    ID_SAVE, ID_INSERT_CONTROLLED_OBJECT, ID_PARAMETERS,
    ID_DELETE_SELECTION, ID_MIRROR_X, ID_CHANGE_SELECTED_FRONTS, ID_DELETE_STATIC_OBJECT,
    ID_DRAW_WALL, ID_LANDSCAPE_WIZARD,
    ID_TOGGLE_TRIANGULATION, ID_TOGGLE_FRONT_HIGHLIGHT, ID_SHOW_POLYGON_GRID, ID_CREATE_MIRROR_HALF,
    ID_DELETE_AUTONOMOUS_OBJECTS, ID_ADD_JOINT, ID_FIX_NEUTRAL_POSE, ID_DELETE_MOTION_BOUNDS,
    ID_SET_FLASH_POINT, ID_GENERATE_OPENGL_CODE,
    ID_TEXTURE_PROPERTIES, ID_LIGHT_SOURCE_PROPERTIES, ID_OBJECT_PROPERTIES,
    ID_LOAD_COPIER_TEXTURE, ID_CREATE_ANIMATED_TEXTURE_TEMPLATE, ID_CHOOSE_SHOT_TEXTURE,
    ID_CREATE_LIGHTMAP,
    ID_AUTONOMOUS_MOTION,
    ID_OBJECTS_PANEL,
    ID_PANEL_TRANSPARENCY,
    ID_COPY_TEXTURE, ID_COPY_ALL, ID_TEXTURE_POLYGON,
};

constexpr std::string_view kLevelSeparator = " → ";

struct PopupMenuResource {
    std::string_view popup;
    UINT menuId;
};

// The popup menus are menus of one popup each; every other top-level popup
// belongs to the menu bar.
constexpr PopupMenuResource kPopupMenuResources[] = {
    {"Panel_Obekt", IDR_PANEL_MENU},
    {"Lev_Kn", IDR_VIEW_MENU},
};

std::vector<std::string_view> SplitMenuPath(std::string_view path)
{
    std::vector<std::string_view> levels;
    for (;;) {
        const auto cut = path.find(kLevelSeparator);
        levels.push_back(path.substr(0, cut));
        if (cut == std::string_view::npos)
            return levels;
        path.remove_prefix(cut + kLevelSeparator.size());
    }
}

UINT MenuResourceOf(std::string_view topPopup)
{
    for (const auto& popupMenu : kPopupMenuResources)
        if (popupMenu.popup == topPopup)
            return popupMenu.menuId;
    return IDR_MAINMENU;
}

bool HasSeparatorBefore(UINT id)
{
    return std::find(kSeparatorBefore.begin(), kSeparatorBefore.end(), id) != kSeparatorBefore.end();
}

MenuItemTemplate Separator()
{
    MenuItemTemplate item;
    item.separator = true;
    return item;
}

MenuItemTemplate* FindPopup(std::vector<MenuItemTemplate>& items, std::string_view text)
{
    for (auto& item : items)
        if (!item.separator && item.id == 0 && item.text == text)
            return &item;
    return nullptr;
}

// Walks down to the popup at `levels`, creating what is missing; the
// separator, when asked for, goes in front of the first popup created or, if
// all exist, at the end of the innermost one.
std::vector<MenuItemTemplate>& ReachPopup(std::vector<MenuItemTemplate>& bar,
                                                    const std::vector<std::string_view>& levels, bool separator)
{
    std::vector<MenuItemTemplate>* items = &bar;
    for (const auto level : levels) {
        MenuItemTemplate* popup = FindPopup(*items, level);
        if (!popup) {
            if (separator && !items->empty())
                items->push_back(Separator());
            separator = false;
            MenuItemTemplate created;
            created.text = std::string(level);
            items->push_back(std::move(created));
            popup = &items->back();
        }
        items = &popup->items;
    }
    if (separator && !items->empty())
        items->push_back(Separator());
    return *items;
}

}  // namespace

std::span<const MenuCommand> EditorMenuCommands()
{
    return kMenuCommands;
}

const MenuCommand* FindMenuCommand(UINT id)
{
    for (const auto& command : kMenuCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

MenuTemplate EditorMenuTemplate(UINT menuId)
{
    MenuTemplate bar;
    for (const auto& command : kMenuCommands) {
        const auto levels = SplitMenuPath(command.menu);
        if (MenuResourceOf(levels.front()) != menuId)
            continue;
        auto& items = ReachPopup(bar, levels, HasSeparatorBefore(command.id));
        MenuItemTemplate item;
        item.text = command.text;
        item.id = command.id;
        item.grayed = command.handler == nullptr;
        items.push_back(std::move(item));
    }
    return bar;
}

void RegisterEditorMenus()
{
    for (const UINT menuId : {IDR_MAINMENU, IDR_PANEL_MENU, IDR_VIEW_MENU})
        platform::RegisterMenu(menuId, EditorMenuTemplate(menuId));
}
