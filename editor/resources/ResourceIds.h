// Resource and command ids of the editor: the main dialog, its child controls,
// the palette's icon controls and images, the menus and every menu command.
// Code all over the editor refers to these numbers; keep them stable.
#pragma once

#include "platform/Types.h"

// ---- Dialogs, menus, the application icon and the splitter cursor ----------
constexpr UINT IDD_ORTAVEL_DIALOG = 102;
// IDR_MAINFRAME's 128 and IDR_MAINMENU's 133 are also the control ids IDC_LABEL_Z and
// IDC_CURSOR_FRAME_Y below. A search of the code for a bare number therefore turns up unrelated
// uses, so search by constant name instead.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_MAINMENU = 133;
// Though named IDC_, this is the splitter cursor resource. Like the popup menus 320 and 328, it
// takes a number from among the palette image ids (317 and 321 are images). Dialog ids fill other
// gaps of that range too, so choose a new resource id only after checking every group in this
// file.
constexpr UINT IDC_SPLITTER_CURSOR = 319;
constexpr UINT IDR_PANEL_MENU = 320;
constexpr UINT IDR_VIEW_MENU = 328;

// ---- Child controls created in code -----------------------------------------
constexpr UINT IDC_DIMENSION_CAPTION1 = 115;
constexpr UINT IDC_DIMENSION_CAPTION2 = 116;
constexpr UINT IDC_DIMENSION_CAPTION3 = 117;
constexpr UINT IDC_DIMENSION_CAPTION4 = 118;
// The four captions take 115..118 and the four values 119..122, so value n is caption n plus 4:
// caption 2 is 116 and value 2 is 120.
constexpr UINT IDC_DIMENSION_VALUE1 = 119;
constexpr UINT IDC_DIMENSION_VALUE2 = 120;
constexpr UINT IDC_DIMENSION_VALUE3 = 121;
constexpr UINT IDC_DIMENSION_VALUE4 = 122;
constexpr UINT IDC_VIEWPORT = 124;
constexpr UINT IDC_DIMENSION_FRAME = 125;
// The cursor readout has three blocks of three ids (labels, values and frames), so for one axis
// each id is three past the previous one: label Y 127, value Y 130, frame Y 133.
constexpr UINT IDC_LABEL_X = 126;
constexpr UINT IDC_LABEL_Y = 127;
constexpr UINT IDC_LABEL_Z = 128;
constexpr UINT IDC_CURSOR_X = 129;
constexpr UINT IDC_CURSOR_Y = 130;
constexpr UINT IDC_CURSOR_Z = 131;
constexpr UINT IDC_CURSOR_FRAME_X = 132;
constexpr UINT IDC_CURSOR_FRAME_Y = 133;
constexpr UINT IDC_CURSOR_FRAME_Z = 134;
constexpr UINT IDC_EXPLORER = 135;
constexpr UINT IDC_EXPLORER_FRAME = 136;
constexpr UINT IDC_FOCUS_BUTTON = 137;
// The numbers just above this block are taken further down: 139..141 by the kind-change dialog's
// buttons, 143..145 by three palette tools and 146 by the template preview. Check those before
// extending this block.
constexpr UINT IDC_STATUS_LINE = 138;

// ---- The palette's 43 icon controls of the dialog template ------------------
constexpr UINT IDC_UNDO = 1001;
constexpr UINT IDC_REDO = 1002;
constexpr UINT IDC_WIREFRAME = 1003;
constexpr UINT IDC_SOLID = 1004;
constexpr UINT IDC_AXIS_MAGNET = 1005;
constexpr UINT IDC_SNAP_MAGNET = 1006;
constexpr UINT IDC_MOVE_AXES = 1007;
constexpr UINT IDC_ROTATE_VIEW = 1008;
constexpr UINT IDC_ZOOM = 1009;
constexpr UINT IDC_PAN = 1010;
constexpr UINT IDC_PLANE_YX = 1011;
constexpr UINT IDC_PLANE_YZ = 1012;
constexpr UINT IDC_PLANE_ZX = 1013;
constexpr UINT IDC_ZOOM_FRAME = 1014;
// The palette's ids have gaps, 1015..1021 before this one and 1025..1035 after the polygon tool,
// so its controls can't be walked as a range of numbers. The slider ids 1019..1021 of several
// dialogs fall in the first gap.
constexpr UINT IDC_LIGHTING = 1022;
constexpr UINT IDC_LAMP_TOOL = 1023;
constexpr UINT IDC_POLYGON_TOOL = 1024;
constexpr UINT IDC_SNAP_POINT_TOOL = 1036;
constexpr UINT IDC_ALIGNMENT_LINES = 1037;
constexpr UINT IDC_SHOW_SNAP_POINTS = 1038;
constexpr UINT IDC_VIEW_BOX_TOOL = 1039;
constexpr UINT IDC_SHOW_AXES = 1054;
constexpr UINT IDC_MOVE_POLYGONS_TOOL = 1055;
constexpr UINT IDC_ROTATE_VERTICES_TOOL = 1056;
constexpr UINT IDC_SMOOTH_SHADING = 1057;
constexpr UINT IDC_PARALLEL = 1058;
constexpr UINT IDC_PERSPECTIVE = 1059;
constexpr UINT IDC_CAMERA_TOOL = 1061;
constexpr UINT IDC_SHOW_CAMERA = 1062;
constexpr UINT IDC_FILL_COLOR = 1063;
constexpr UINT IDC_FILL_TEXTURE = 1064;
constexpr UINT IDC_MOTION_BOUNDS_TOOL = 1086;
// These three palette tools sit at 143..145, far below the 1001.. block that holds the other
// forty. Any test that treats ids of 1001 and above as palette controls misses them.
constexpr UINT IDC_FRAME_SELECT_TOOL = 143;
constexpr UINT IDC_EDGE_SELECT_TOOL = 144;
constexpr UINT IDC_SHAPE_TOOL = 145;
constexpr UINT IDC_DEFORM_TOOL = 1112;
constexpr UINT IDC_SPLIT_TOOL = 1113;
constexpr UINT IDC_ROTATE_POLYGONS_TOOL = 1114;
constexpr UINT IDC_MOVE_VERTEX_TOOL = 1115;
constexpr UINT IDC_ADD_DELETE_VERTEX_TOOL = 1116;
constexpr UINT IDC_EXTRUDE_TOOL = 1118;
constexpr UINT IDC_POPUP_MENU_TOOL = 1119;
constexpr UINT IDC_SOLID_BODY = 1120;

// ---- Palette images: one per button and state -------------------------------
// UP: released; HOVER: the mouse over a released button; DOWN: pressed;
// DOWN_HOVER: the mouse over a pressed toggle; INACTIVE: undo/redo with
// nothing to undo or redo.
constexpr UINT IDI_UNDO_UP = 157;
// Most buttons follow UP, then HOVER at UP + 1 and DOWN at UP + 2 (undo: 157, 158, 159), but not
// all of them do. Name each image by its own constant: SHOW_SNAP_POINTS_UP + 1 is 229, which is
// that button's DOWN image.
constexpr UINT IDI_UNDO_HOVER = 158;
constexpr UINT IDI_UNDO_DOWN = 159;
constexpr UINT IDI_REDO_UP = 160;
constexpr UINT IDI_REDO_HOVER = 161;
constexpr UINT IDI_REDO_DOWN = 162;
constexpr UINT IDI_WIREFRAME_UP = 163;
constexpr UINT IDI_WIREFRAME_HOVER = 164;
constexpr UINT IDI_WIREFRAME_DOWN = 165;
constexpr UINT IDI_PAN_UP = 166;
constexpr UINT IDI_PAN_HOVER = 167;
constexpr UINT IDI_PAN_DOWN = 168;
constexpr UINT IDI_PLANE_YX_UP = 169;
constexpr UINT IDI_PLANE_YX_HOVER = 170;
constexpr UINT IDI_PLANE_YX_DOWN = 171;
constexpr UINT IDI_PLANE_YZ_UP = 172;
constexpr UINT IDI_PLANE_YZ_HOVER = 173;
constexpr UINT IDI_PLANE_YZ_DOWN = 174;
constexpr UINT IDI_PLANE_ZX_UP = 175;
constexpr UINT IDI_PLANE_ZX_HOVER = 176;
constexpr UINT IDI_PLANE_ZX_DOWN = 177;
constexpr UINT IDI_SOLID_UP = 178;
constexpr UINT IDI_SOLID_HOVER = 179;
constexpr UINT IDI_SOLID_DOWN = 180;
constexpr UINT IDI_AXIS_MAGNET_UP = 181;
constexpr UINT IDI_AXIS_MAGNET_HOVER = 182;
constexpr UINT IDI_AXIS_MAGNET_DOWN = 183;
constexpr UINT IDI_SNAP_MAGNET_UP = 184;
constexpr UINT IDI_SNAP_MAGNET_HOVER = 185;
constexpr UINT IDI_SNAP_MAGNET_DOWN = 186;
constexpr UINT IDI_MOVE_AXES_UP = 187;
constexpr UINT IDI_MOVE_AXES_HOVER = 188;
constexpr UINT IDI_MOVE_AXES_DOWN = 189;
constexpr UINT IDI_ROTATE_VIEW_UP = 190;
constexpr UINT IDI_ROTATE_VIEW_HOVER = 191;
constexpr UINT IDI_ROTATE_VIEW_DOWN = 192;
constexpr UINT IDI_ZOOM_UP = 193;
constexpr UINT IDI_ZOOM_HOVER = 194;
constexpr UINT IDI_ZOOM_DOWN = 195;
// Only undo and redo have an INACTIVE image, and these two sit apart from their triples at
// 157..162.
constexpr UINT IDI_UNDO_INACTIVE = 196;
constexpr UINT IDI_REDO_INACTIVE = 197;
// DOWN_HOVER images exist only for the axis magnet, snap magnet, lighting, alignment lines, show
// snap points, show axes, smooth shading, show camera and solid body. The other buttons have no
// image for the mouse over a pressed state.
constexpr UINT IDI_AXIS_MAGNET_DOWN_HOVER = 198;
constexpr UINT IDI_SNAP_MAGNET_DOWN_HOVER = 199;
constexpr UINT IDI_ZOOM_FRAME_UP = 200;
constexpr UINT IDI_ZOOM_FRAME_HOVER = 201;
constexpr UINT IDI_ZOOM_FRAME_DOWN = 202;
constexpr UINT IDI_LIGHTING_UP = 207;
constexpr UINT IDI_LIGHTING_HOVER = 208;
constexpr UINT IDI_LIGHTING_DOWN = 209;
constexpr UINT IDI_LIGHTING_DOWN_HOVER = 210;
constexpr UINT IDI_LAMP_TOOL_UP = 211;
constexpr UINT IDI_LAMP_TOOL_HOVER = 212;
constexpr UINT IDI_LAMP_TOOL_DOWN = 213;
constexpr UINT IDI_POLYGON_TOOL_UP = 214;
constexpr UINT IDI_POLYGON_TOOL_HOVER = 215;
constexpr UINT IDI_POLYGON_TOOL_DOWN = 216;
// The 217..219 gap before this image holds the dialog ids IDD_SVET, IDD_NEM_LAMP and
// IDD_SVOISTVO_MAT. Likewise 206, skipped before the lighting images, is IDD_COLOR_RIS.
constexpr UINT IDI_SNAP_POINT_TOOL_UP = 220;
constexpr UINT IDI_SNAP_POINT_TOOL_HOVER = 221;
constexpr UINT IDI_SNAP_POINT_TOOL_DOWN = 222;
constexpr UINT IDI_ALIGNMENT_LINES_UP = 223;
constexpr UINT IDI_ALIGNMENT_LINES_HOVER = 224;
constexpr UINT IDI_ALIGNMENT_LINES_DOWN = 225;
constexpr UINT IDI_ALIGNMENT_LINES_DOWN_HOVER = 226;
constexpr UINT IDI_SHOW_SNAP_POINTS_HOVER = 227;  // the hover image comes before the up image here
constexpr UINT IDI_SHOW_SNAP_POINTS_UP = 228;
constexpr UINT IDI_SHOW_SNAP_POINTS_DOWN = 229;
constexpr UINT IDI_SHOW_SNAP_POINTS_DOWN_HOVER = 230;
constexpr UINT IDI_VIEW_BOX_TOOL_UP = 231;
constexpr UINT IDI_VIEW_BOX_TOOL_HOVER = 232;
constexpr UINT IDI_VIEW_BOX_TOOL_DOWN = 233;
constexpr UINT IDI_SHOW_AXES_UP = 235;
constexpr UINT IDI_SHOW_AXES_HOVER = 236;
constexpr UINT IDI_SHOW_AXES_DOWN = 237;
constexpr UINT IDI_SHOW_AXES_DOWN_HOVER = 238;
constexpr UINT IDI_MOVE_POLYGONS_TOOL_UP = 239;
constexpr UINT IDI_MOVE_POLYGONS_TOOL_HOVER = 240;
constexpr UINT IDI_MOVE_POLYGONS_TOOL_DOWN = 241;
constexpr UINT IDI_ROTATE_VERTICES_TOOL_UP = 243;
constexpr UINT IDI_ROTATE_VERTICES_TOOL_HOVER = 244;
constexpr UINT IDI_ROTATE_VERTICES_TOOL_DOWN = 245;
constexpr UINT IDI_SMOOTH_SHADING_UP = 247;
constexpr UINT IDI_SMOOTH_SHADING_HOVER = 248;
constexpr UINT IDI_SMOOTH_SHADING_DOWN = 249;
constexpr UINT IDI_SMOOTH_SHADING_DOWN_HOVER = 250;
constexpr UINT IDI_PARALLEL_UP = 251;
constexpr UINT IDI_PARALLEL_HOVER = 252;
constexpr UINT IDI_PARALLEL_DOWN = 253;
constexpr UINT IDI_PERSPECTIVE_UP = 254;
constexpr UINT IDI_PERSPECTIVE_HOVER = 255;
constexpr UINT IDI_PERSPECTIVE_DOWN = 256;
constexpr UINT IDI_CAMERA_TOOL_UP = 259;
constexpr UINT IDI_CAMERA_TOOL_HOVER = 260;
constexpr UINT IDI_CAMERA_TOOL_DOWN = 261;
constexpr UINT IDI_SHOW_CAMERA_UP = 262;
constexpr UINT IDI_SHOW_CAMERA_HOVER = 263;
constexpr UINT IDI_SHOW_CAMERA_DOWN = 264;
constexpr UINT IDI_SHOW_CAMERA_DOWN_HOVER = 265;
constexpr UINT IDI_FILL_COLOR_UP = 266;
constexpr UINT IDI_FILL_COLOR_HOVER = 267;
constexpr UINT IDI_FILL_TEXTURE_HOVER = 268;  // sits between the fill-colour images
// With the texture's hover image at 268, the fill colour's DOWN is UP + 3 (266 to 269), and the
// fill texture's UP, 270, comes after its own hover.
constexpr UINT IDI_FILL_COLOR_DOWN = 269;
constexpr UINT IDI_FILL_TEXTURE_UP = 270;
constexpr UINT IDI_FILL_TEXTURE_DOWN = 271;
constexpr UINT IDI_MOTION_BOUNDS_TOOL_UP = 274;
constexpr UINT IDI_MOTION_BOUNDS_TOOL_HOVER = 275;
constexpr UINT IDI_MOTION_BOUNDS_TOOL_DOWN = 276;
// The gap 277..286 before this image holds the slope dialog 277, its question icon 278 and dialog
// ids such as 279, 280, 281, 285 and 286.
constexpr UINT IDI_FRAME_SELECT_TOOL_UP = 287;
constexpr UINT IDI_FRAME_SELECT_TOOL_DOWN = 288;  // down before hover here
constexpr UINT IDI_FRAME_SELECT_TOOL_HOVER = 289;
constexpr UINT IDI_EDGE_SELECT_TOOL_UP = 290;
constexpr UINT IDI_EDGE_SELECT_TOOL_HOVER = 291;
constexpr UINT IDI_EDGE_SELECT_TOOL_DOWN = 292;
constexpr UINT IDI_SHAPE_TOOL_UP = 294;
constexpr UINT IDI_SHAPE_TOOL_HOVER = 295;
constexpr UINT IDI_SHAPE_TOOL_DOWN = 296;
constexpr UINT IDI_DEFORM_TOOL_UP = 300;
constexpr UINT IDI_DEFORM_TOOL_HOVER = 301;
constexpr UINT IDI_DEFORM_TOOL_DOWN = 302;
constexpr UINT IDI_SPLIT_TOOL_UP = 304;
constexpr UINT IDI_SPLIT_TOOL_HOVER = 305;
constexpr UINT IDI_SPLIT_TOOL_DOWN = 306;
constexpr UINT IDI_ROTATE_POLYGONS_TOOL_UP = 307;
constexpr UINT IDI_ROTATE_POLYGONS_TOOL_HOVER = 308;
constexpr UINT IDI_ROTATE_POLYGONS_TOOL_DOWN = 309;
constexpr UINT IDI_MOVE_VERTEX_TOOL_UP = 311;
constexpr UINT IDI_MOVE_VERTEX_TOOL_HOVER = 312;
constexpr UINT IDI_MOVE_VERTEX_TOOL_DOWN = 313;
constexpr UINT IDI_ADD_DELETE_VERTEX_TOOL_UP = 315;
constexpr UINT IDI_ADD_DELETE_VERTEX_TOOL_HOVER = 316;
constexpr UINT IDI_ADD_DELETE_VERTEX_TOOL_DOWN = 317;
constexpr UINT IDI_EXTRUDE_TOOL_UP = 321;
constexpr UINT IDI_EXTRUDE_TOOL_HOVER = 322;
constexpr UINT IDI_EXTRUDE_TOOL_DOWN = 323;
constexpr UINT IDI_POPUP_MENU_TOOL_UP = 324;
constexpr UINT IDI_POPUP_MENU_TOOL_HOVER = 325;
constexpr UINT IDI_POPUP_MENU_TOOL_DOWN = 326;
// These last images, 330..333, come after the lightmap dialog 329 and just before the light-source
// dialogs 334 and 335.
constexpr UINT IDI_SOLID_BODY_UP = 330;
constexpr UINT IDI_SOLID_BODY_HOVER = 331;
constexpr UINT IDI_SOLID_BODY_DOWN = 332;
constexpr UINT IDI_SOLID_BODY_DOWN_HOVER = 333;

// ---- Menu commands ----------------------------------------------------------
// Named after their handlers (ID_NEW_PROJECT runs OnNewProject). The ids
// from 32950 on were given here to commands that had none of their own.

// "Файл"
constexpr UINT ID_NEW_PROJECT = 32786;
constexpr UINT ID_NEW_CONTROLLED_OBJECT = 32792;
constexpr UINT ID_NEW_AUTONOMOUS_OBJECT = 32793;
// Command ids follow no numeric order inside a menu: this one, 32787, lies between the new
// project's 32786 and the new controlled object's 32792. A menu's commands therefore can't be
// picked out by a range check.
constexpr UINT ID_NEW_STATIC_OBJECT = 32787;
constexpr UINT ID_OPEN_PROJECT = 32798;
constexpr UINT ID_OPEN_CONTROLLED_OBJECT = 32799;
constexpr UINT ID_OPEN_AUTONOMOUS_OBJECT = 32812;
constexpr UINT ID_OPEN_STATIC_OBJECT = 32794;
// The highest other command id here is 32927, so 32928..32949 are unused. A new command can take a
// number from that gap, or above 32951, without meeting any id in this file.
constexpr UINT ID_SAVE = 32950;
constexpr UINT ID_SAVE_AS = 32951;
constexpr UINT ID_INSERT_CONTROLLED_OBJECT = 32807;
constexpr UINT ID_INSERT_AUTONOMOUS_OBJECT = 32811;
constexpr UINT ID_INSERT_STATIC_OBJECT = 32841;
constexpr UINT ID_CHANGE_DOCUMENT_KIND = 32842;
constexpr UINT ID_CREATE_LABEL = 32891;
constexpr UINT ID_PARAMETERS = 32878;

// "Правка"
constexpr UINT ID_COPY = 32875;
constexpr UINT ID_PASTE = 32876;
constexpr UINT ID_DELETE_SELECTION = 32853;
constexpr UINT ID_CLEAR_SELECTION = 32854;
constexpr UINT ID_HIDE_SELECTION = 32855;
constexpr UINT ID_MIRROR_X = 32880;
constexpr UINT ID_MIRROR_Y = 32881;
constexpr UINT ID_MIRROR_Z = 32882;
constexpr UINT ID_CHANGE_SELECTED_FRONTS = 32925;
constexpr UINT ID_CHANGE_LAST_POLYGON_FRONT = 32927;
// This differs from ID_DELETE_STATIC_OBJECTS (32844, under "Действия") by one letter and is a
// separate command. Check which constant a handler is bound to before changing either.
constexpr UINT ID_DELETE_STATIC_OBJECT = 32865;

// "Рисовать"
constexpr UINT ID_DRAW_CIRCLE = 32859;
constexpr UINT ID_DRAW_BALL = 32860;
constexpr UINT ID_DRAW_CYLINDER = 32861;
constexpr UINT ID_DRAW_RECTANGLE = 32912;
constexpr UINT ID_DRAW_WALL = 32900;
constexpr UINT ID_LANDSCAPE_WIZARD = 32778;  // an item with no handler behind it

// "Действия"
constexpr UINT ID_SHOW_HIDDEN_POLYGONS = 32856;
constexpr UINT ID_CANCEL_HIDING = 32857;
constexpr UINT ID_TOGGLE_TRIANGULATION = 32918;
constexpr UINT ID_TOGGLE_STATIC_TRIANGULATION = 32920;
constexpr UINT ID_UPDATE_TRIANGULATION = 32919;
constexpr UINT ID_TOGGLE_FRONT_HIGHLIGHT = 32924;
constexpr UINT ID_SHOW_FRONT_ONLY = 32926;
constexpr UINT ID_SHOW_POLYGON_GRID = 32890;
constexpr UINT ID_SHOW_HIDE_COPIER_TEXTURE = 32885;
constexpr UINT ID_SHOW_TEXTURE_CELLS = 32901;
constexpr UINT ID_SHOW_LIGHTING = 32847;
constexpr UINT ID_SHOW_STATIC_OBJECTS = 32873;
constexpr UINT ID_CREATE_MIRROR_HALF = 32888;
constexpr UINT ID_DELETE_MIRROR_HALF = 32889;
constexpr UINT ID_ELIMINATE_COORDINATE_DISCREPANCY = 32887;
constexpr UINT ID_CUT_BY_SELECTION = 32911;
constexpr UINT ID_DELETE_SNAP_POINTS = 32776;
constexpr UINT ID_DELETE_AUTONOMOUS_OBJECTS = 32820;
constexpr UINT ID_DELETE_CONTROLLED_OBJECT = 32822;
constexpr UINT ID_DELETE_STATIC_OBJECTS = 32844;
constexpr UINT ID_TOGGLE_INSERT_STATUS = 32848;
constexpr UINT ID_ADD_JOINT = 32824;
constexpr UINT ID_LINK_SKELETON = 32828;
constexpr UINT ID_DELETE_JOINTS = 32832;
constexpr UINT ID_BIND_SELECTION_TO_JOINT = 32879;
constexpr UINT ID_FIX_NEUTRAL_POSE = 32836;
constexpr UINT ID_SET_NEUTRAL_POSE = 32838;
constexpr UINT ID_FIX_POSE = 32830;
constexpr UINT ID_DELETE_MOTION_BOUNDS = 32840;
constexpr UINT ID_DELETE_VIEW_BOXES = 32850;
constexpr UINT ID_SHOW_VIEW_BOXES = 32851;
constexpr UINT ID_FINISH_VIEW_BOX = 32852;
constexpr UINT ID_SET_FLASH_POINT = 32869;
constexpr UINT ID_GENERATE_OPENGL_CODE = 32849;
constexpr UINT ID_BUILD_PROJECT = 32862;

// "Свойства"
constexpr UINT ID_MATERIAL = 32774;
// Editor lamps and light sources are kept apart throughout this file. They have separate commands
// here and under "Освещение", and separate dialogs below: 217 and 218 for lamps, 334 and 335 for
// light sources.
constexpr UINT ID_EDITOR_LAMPS = 32775;
constexpr UINT ID_TEXTURE_PROPERTIES = 32785;
constexpr UINT ID_SHAPE_PROPERTIES = 32863;
constexpr UINT ID_LIGHT_SOURCE_PROPERTIES = 32921;
constexpr UINT ID_SHADOW_PROPERTIES = 32916;
constexpr UINT ID_OBJECT_PROPERTIES = 32810;
constexpr UINT ID_JOINT_PROPERTIES = 32833;
constexpr UINT ID_WEAPON_PROPERTIES = 32870;

// "Текстуры"
constexpr UINT ID_CHOOSE_TEXTURE = 32783;
constexpr UINT ID_LOAD_COPIER_TEXTURE = 32883;
constexpr UINT ID_BIND_COPIER_TEXTURE = 32884;
constexpr UINT ID_AUTO_TEXTURE_COORDINATES = 32886;
constexpr UINT ID_CREATE_ANIMATED_TEXTURE_TEMPLATE = 32871;
constexpr UINT ID_CHOOSE_SHOT_TEXTURE = 32866;
constexpr UINT ID_CHOOSE_EXPLOSION_TEXTURE = 32867;
constexpr UINT ID_CHOOSE_FLASH_TEXTURE = 32868;
constexpr UINT ID_CLEAR_EXPLOSION_TEXTURES = 32872;

// "Освещение"
constexpr UINT ID_ADD_LIGHT_SOURCE = 32845;
constexpr UINT ID_DELETE_LIGHT_SOURCE = 32922;
constexpr UINT ID_DELETE_ALL_LIGHT_SOURCES = 32846;
constexpr UINT ID_CREATE_LIGHTMAP = 32915;
constexpr UINT ID_TEST_LIGHTMAP = 32917;

// "Игра"
constexpr UINT ID_GAME_SETTINGS = 32782;
constexpr UINT ID_CONTROL_PARAMETERS = 32784;
constexpr UINT ID_AUTONOMOUS_MOTION = 32835;

// "Статистика"
constexpr UINT ID_SHOW_STATISTICS = 32864;

// "Панели"
constexpr UINT ID_EXPLORER_PANEL = 32814;
constexpr UINT ID_DIMENSION_PANEL = 32816;
constexpr UINT ID_OBJECTS_PANEL = 32892;

// "Тестирование"
constexpr UINT ID_RUN_TEST_MODE = 32781;

// The objects panel's popup (menu 320)
constexpr UINT ID_PANEL_INSERT = 32896;
constexpr UINT ID_PANEL_OPEN = 32897;
constexpr UINT ID_PANEL_TRANSPARENCY = 32898;
constexpr UINT ID_PANEL_CAPTIONS = 32899;

// The drawing area's popup (menu 328)
constexpr UINT ID_UPDATE_MAPPING_PARAMETERS = 32907;
constexpr UINT ID_UPDATE_POLYGON_COLOR = 32910;
constexpr UINT ID_UPDATE_SELECTED_POLYGONS_COLOR = 32914;
constexpr UINT ID_COPY_TEXTURE = 32906;
constexpr UINT ID_COPY_MAPPING_PARAMETERS = 32903;
constexpr UINT ID_COPY_POLYGON_COLOR = 32905;
constexpr UINT ID_COPY_ALL = 32908;
constexpr UINT ID_TEXTURE_POLYGON = 32909;
constexpr UINT ID_TEXTURE_SELECTED_POLYGONS = 32913;

// ---- Colour, parameters and slope dialogs -----------------------------------
constexpr UINT IDD_COLOR_RIS = 206;
constexpr UINT IDD_OPREDELENIE_NAKLONA = 277;
// IDI_SLOPE_QUESTION is an icon, not a dialog, yet it sits between dialogs 277 and 279 in the same
// number range.
constexpr UINT IDI_SLOPE_QUESTION = 278;
constexpr UINT IDD_PARAMETRI = 310;

// Dialog 206: the three colour sliders.
constexpr UINT IDC_RED_SLIDER = 1019;
// 1019..1021 are red, green and blue sliders in dialogs 206, 217 and 334 alike, while in dialogs
// 219, 257 and 272 the same numbers name other sliders.
constexpr UINT IDC_GREEN_SLIDER = 1020;
constexpr UINT IDC_BLUE_SLIDER = 1021;

// Dialog 310: the seven colour buttons and the two line widths.
constexpr UINT IDC_SELECTION_LINE_COLOR = 1025;
// Control ids are reused from dialog to dialog. Dialog 314 gives six of these colour ids (all but
// 1121), plus the wireframe width's 1033, to its six mirror faces and its offset. A control id
// therefore identifies a control only together with its dialog.
constexpr UINT IDC_POLYGON_GRID_COLOR = 1029;
constexpr UINT IDC_TRIANGULATION_COLOR = 1030;
constexpr UINT IDC_SELECTED_POLYGON_COLOR = 1031;
// 1033 recurs across many dialogs below, each time as a different control: the shape segment
// count, the mirror offset, the texture count across, the object name, the field of view and more.
constexpr UINT IDC_WIREFRAME_LINE_WIDTH = 1033;
constexpr UINT IDC_GRID_LINE_WIDTH = 1065;
constexpr UINT IDC_SELECTED_POINT_COLOR = 1105;
constexpr UINT IDC_COPIER_TEXTURE_COLOR = 1108;
constexpr UINT IDC_BACK_SIDE_COLOR = 1121;

// Dialog 277: the two answers and the question.
constexpr UINT IDC_SLOPE_INTO_SCREEN = 1025;
constexpr UINT IDC_SLOPE_FROM_SCREEN = 1031;
constexpr UINT IDC_SLOPE_QUESTION_TEXT = 1089;
// An id for the icon static, which needs one to show icon 278 in it.
constexpr UINT IDC_SLOPE_ICON = 1090;

// ---- Shape properties dialog ----------------------------------------------
constexpr UINT IDD_SOISTVA_FIGYRI = 297;
// Dialog 297: the number of segments of the shape tool's shapes.
constexpr UINT IDC_SHAPE_SEGMENTS = 1033;

// ---- Weapon properties dialog ---------------------------------------------
// Dialog 298: "Принять" and "Закрыть" only.
constexpr UINT IDD_SVOISTVA_ORYJIYA = 298;

// ---- Mirror half dialog -------------------------------------------------------
constexpr UINT IDD_ZERKALNAY_POLOVINA = 314;
// Dialog 314: the face of the drawing's box the mirror half lies beyond, and its gap.
constexpr UINT IDC_MIRROR_X_PLUS = 1025;
// An axis's plus and minus faces are not a fixed distance apart (X 1025 and 1031, Y 1105 and 1108,
// Z 1029 and 1030), and the axes are not in numeric order. A face can't be computed from its axis
// and sign.
constexpr UINT IDC_MIRROR_X_MINUS = 1031;
constexpr UINT IDC_MIRROR_Y_PLUS = 1105;
constexpr UINT IDC_MIRROR_Y_MINUS = 1108;
constexpr UINT IDC_MIRROR_Z_PLUS = 1029;
constexpr UINT IDC_MIRROR_Z_MINUS = 1030;
constexpr UINT IDC_MIRROR_OFFSET = 1033;

// ---- Texture properties dialog -------------------------------------------
constexpr UINT IDD_SVOISTVA_TEKSTYRA = 273;
// Dialog 273: positioning, replication, flips and colour of the texture mapping.
constexpr UINT IDC_POSITION_SCREEN = 1034;
// The positioning ids are 1034, 1035, 1040 and 1041. A loop from IDC_POSITION_SCREEN to
// IDC_POSITION_XZ would pass 1036..1039, which this file gives to no control of dialog 273.
constexpr UINT IDC_POSITION_XY = 1035;
constexpr UINT IDC_POSITION_ZY = 1040;
constexpr UINT IDC_POSITION_XZ = 1041;
constexpr UINT IDC_REPLICATE_NONE = 1042;
constexpr UINT IDC_REPLICATE_BY_COUNT = 1043;
constexpr UINT IDC_REPLICATE_BY_SIZE = 1044;
constexpr UINT IDC_USE_DRAWING_COLOR = 1045;
constexpr UINT IDC_FLIP_HORIZONTAL = 1046;
constexpr UINT IDC_FLIP_VERTICAL = 1047;
// Across and down are not neighbours (1033 and 1065), while the block width and height are (1066
// and 1067).
constexpr UINT IDC_COUNT_ACROSS = 1033;
constexpr UINT IDC_COUNT_DOWN = 1065;
constexpr UINT IDC_BLOCK_WIDTH = 1066;
constexpr UINT IDC_BLOCK_HEIGHT = 1067;

// ---- Object name dialog ---------------------------------------------------
constexpr UINT IDD_IMY_OBEKT = 285;
// Dialog 285: the message naming the inserted object, and its name.
constexpr UINT IDC_OBJECT_NAME = 1033;
constexpr UINT IDC_OBJECT_NAME_MESSAGE = 1102;

// ---- Document kind change dialog --------------------------------------------
constexpr UINT IDD_SMENIT_STATYS = 286;
// Dialog 286: the prompt, and the three kind buttons 139..141 the dialog makes itself.
constexpr UINT IDC_KIND_PROMPT = 1103;
// Only the first button is named; button k, counting from 0, has 139 + k, so the third is 141.
constexpr UINT IDC_KIND_BUTTON_FIRST = 139;

// ---- Game settings and control parameters dialogs ---------------------------
constexpr UINT IDD_NASTR_IGRI = 257;
constexpr UINT IDD_YPRAVLENIE = 272;

// Dialog 257: the game settings.
constexpr UINT IDC_LOCAL_LIGHT_SLIDER = 1019;
constexpr UINT IDC_BACKGROUND_LIGHT_SLIDER = 1020;
constexpr UINT IDC_FIELD_OF_VIEW = 1033;
// These nine ids run 1034, 1035, then 1040..1046, skipping 1036..1039 as the texture dialog does.
constexpr UINT IDC_LOCAL_LIGHTING = 1034;
constexpr UINT IDC_SMOOTHING = 1035;
constexpr UINT IDC_BACKGROUND_LIGHTING = 1040;
constexpr UINT IDC_FULL_SCREEN = 1041;
constexpr UINT IDC_CHANGE_RESOLUTION_IN_WINDOW = 1042;
constexpr UINT IDC_LIMIT_READ_DISTANCE = 1043;
constexpr UINT IDC_QUALITY_FILTER = 1044;
constexpr UINT IDC_FOG = 1045;
constexpr UINT IDC_HIDE_BACK_FACES = 1046;
constexpr UINT IDC_RESOLUTION = 1060;
constexpr UINT IDC_CLIP_DEPTH = 1065;
constexpr UINT IDC_READ_DISTANCE = 1066;

// Dialog 272: the control parameters. The view boxes act as one radio group.
constexpr UINT IDC_STOP_CLARITY_SLIDER = 1019;
// The two default buttons take 1025 and 1031, the same pair the slope dialog uses for its two
// answers and the build dialog uses for browse and save.
constexpr UINT IDC_WALK_DEFAULTS = 1025;
constexpr UINT IDC_CAR_DEFAULTS = 1031;
constexpr UINT IDC_VIEW_WALK_EYES = 1034;
constexpr UINT IDC_VIEW_CAR_EYES = 1035;
constexpr UINT IDC_VIEW_WALK_OBJECT = 1040;
constexpr UINT IDC_SCHEME_MOUSE_TURN = 1042;
constexpr UINT IDC_SCHEME_KEY_TURN = 1043;
constexpr UINT IDC_STOP_CLARITY_MAXIMAL = 1044;
constexpr UINT IDC_VIEW_CAR_OBJECT = 1045;
constexpr UINT IDC_STOP_CLARITY = 1085;
constexpr UINT IDC_CAMERA_FOLLOW = 1104;
// The walk fields are 1033, 1065..1069 and 1093..1095; the car fields are 1071..1081, 1083,
// 1090..1092, 1100 and 1101. Neither set is contiguous, and this list isn't in numeric order (look
// up, 1095, follows look down, 1067), so take each field by name.
constexpr UINT IDC_WALK_MAX_SPEED = 1033;
constexpr UINT IDC_WALK_TURN_FACTOR = 1065;
constexpr UINT IDC_WALK_ACCELERATION = 1066;
constexpr UINT IDC_WALK_LOOK_DOWN = 1067;
constexpr UINT IDC_WALK_LOOK_UP = 1095;
constexpr UINT IDC_WALK_CROUCH_DEPTH = 1068;
constexpr UINT IDC_WALK_JUMP_HEIGHT = 1069;
constexpr UINT IDC_WALK_HIT_SPEED_LOSS = 1093;
constexpr UINT IDC_WALK_HIT_SLIDE_ANGLE = 1094;
constexpr UINT IDC_CAR_MAX_SPEED = 1071;
constexpr UINT IDC_CAR_TURN_FACTOR = 1072;
constexpr UINT IDC_CAR_ACCELERATION = 1073;
constexpr UINT IDC_CAR_FAST_ACCELERATION = 1074;
constexpr UINT IDC_CAR_STEERING_RETURN = 1075;
constexpr UINT IDC_CAR_BRAKE = 1076;
constexpr UINT IDC_CAR_REVERSE_BRAKE = 1077;
constexpr UINT IDC_CAR_INERTIA = 1078;
constexpr UINT IDC_CAR_STEERING_RATE = 1079;
constexpr UINT IDC_CAR_FAST_STEERING_RATE = 1080;
constexpr UINT IDC_CAR_FAST_TURN_FACTOR = 1081;
constexpr UINT IDC_CAR_ROLL_FACTOR = 1083;
constexpr UINT IDC_CAR_HIT_TURNAROUND = 1092;
constexpr UINT IDC_CAR_HIT_SPEED_LOSS = 1090;
constexpr UINT IDC_CAR_HIT_SLIDE_ANGLE = 1091;
constexpr UINT IDC_CAR_MAX_SWAY = 1100;
constexpr UINT IDC_CAR_ENGINE_SHAKE = 1101;

// ---- Autonomous motion dialog ----------------------------------------------
constexpr UINT IDD_DVIJENIT_AVTONOM_OBEKT = 281;
// Dialog 281: an autonomous object's motion settings. Melee and firearm act
// as one choice.
constexpr UINT IDC_MOTION_SPEED = 1033;
constexpr UINT IDC_MOTION_AUTO_CLARITY = 1034;
// As in dialog 257, the ids after 1035 jump to 1040, and here they run on to 1047.
constexpr UINT IDC_MOTION_REAL_WALLS = 1035;
constexpr UINT IDC_MOTION_VIRTUAL_WALLS = 1040;
constexpr UINT IDC_MOTION_HIDE_BEYOND = 1041;
constexpr UINT IDC_MOTION_OTHER_WALLS = 1042;
constexpr UINT IDC_MOTION_COMPUTE_LIMIT = 1043;
constexpr UINT IDC_MOTION_LINE_OF_SIGHT = 1044;
constexpr UINT IDC_MOTION_MELEE = 1045;
constexpr UINT IDC_MOTION_FIREARM = 1046;
constexpr UINT IDC_MOTION_HIT_CONTROLLED = 1047;
// 1060 names a different control in each of dialogs 257 (the resolution), 280 (the joint action)
// and 281 (this one).
constexpr UINT IDC_MOTION_WALL_OWNER = 1060;
constexpr UINT IDC_MOTION_STOP_CLARITY = 1065;
constexpr UINT IDC_MOTION_HIDE_DISTANCE = 1066;
constexpr UINT IDC_MOTION_COMPUTE_DISTANCE = 1067;
constexpr UINT IDC_MOTION_APPROACH_DISTANCE = 1068;
constexpr UINT IDC_MOTION_ATTACK_DISTANCE = 1069;

// ---- Material dialog --------------------------------------------------------
constexpr UINT IDD_SVOISTVO_MAT = 219;
// Dialog 219: the reflectance sliders, the blend boxes and the key colour.
constexpr UINT IDC_DIFFUSE_SLIDER = 1019;
constexpr UINT IDC_SPECULAR_SLIDER = 1020;
constexpr UINT IDC_SHININESS_SLIDER = 1021;
constexpr UINT IDC_BLACK_TRANSPARENCY_SLIDER = 1026;
constexpr UINT IDC_EMISSION_SLIDER = 1027;
// The key colour's components are 1033, 1065 and 1066, so green and blue are neighbours but red is
// not. The reflectance sliders likewise jump from 1021 to 1026.
constexpr UINT IDC_KEY_RED = 1033;
constexpr UINT IDC_TRANSPARENCY_ON = 1034;
constexpr UINT IDC_SHADOW = 1035;
constexpr UINT IDC_LIGHTING_BLEND = 1040;
constexpr UINT IDC_CONSIDER_LIGHTING = 1041;
constexpr UINT IDC_COLOR_KEY_ON = 1042;
constexpr UINT IDC_KEY_GREEN = 1065;
constexpr UINT IDC_KEY_BLUE = 1066;

// ---- Joint dialogs ----------------------------------------------------------
constexpr UINT IDD_SVOISTVO_CHARNIR = 280;
constexpr UINT IDD_NEM_CHARNIR = 283;
// Dialog 283: the joint's name.
constexpr UINT IDC_JOINT_NAME = 1033;
// Dialog 280: the joints, the action and its frequency, renaming and resets.
constexpr UINT IDC_RENAME_JOINT = 1025;
constexpr UINT IDC_ALL_JOINTS = 1029;
constexpr UINT IDC_RESET_ACTION = 1031;
// This shares 1033 with IDC_JOINT_NAME above; they belong to dialogs 280 and 283 and are separate
// controls.
constexpr UINT IDC_POSE_FREQUENCY = 1033;
constexpr UINT IDC_CLOSED_CYCLE = 1034;
constexpr UINT IDC_ACTIVATED_BY_ACTION = 1035;
constexpr UINT IDC_JOINT_ACTION = 1060;
constexpr UINT IDC_ACTION_JOINTS = 1099;
constexpr UINT IDC_RESET_JOINT = 1105;

// ---- Light-source dialogs ---------------------------------------------------
constexpr UINT IDD_SVOISTVA_ISTOCHNIK_SVETA = 334;
constexpr UINT IDD_NAZVANIE_ISTOCHNIK_SVET = 335;
// Dialog 335: the light source's name.
constexpr UINT IDC_LIGHT_SOURCE_NAME = 1033;
// Dialog 334: colour sliders, range and the list of sources.
constexpr UINT IDC_LIGHT_RED = 1019;
constexpr UINT IDC_LIGHT_GREEN = 1020;
constexpr UINT IDC_LIGHT_BLUE = 1021;
constexpr UINT IDC_LIGHT_SOURCES = 1029;
constexpr UINT IDC_LIGHT_RANGE = 1033;

// ---- Editor-lamp dialogs ----------------------------------------------------
constexpr UINT IDD_SVET = 217;
constexpr UINT IDD_NEM_LAMP = 218;
// Dialog 218: the lamp's name.
constexpr UINT IDC_LAMP_NAME_EDIT = 1033;
// Dialog 217: the two colours' sliders, the list of lamps and their kind.
constexpr UINT IDC_LAMP_LIGHT_RED = 1019;
constexpr UINT IDC_LAMP_LIGHT_GREEN = 1020;
constexpr UINT IDC_LAMP_LIGHT_BLUE = 1021;
constexpr UINT IDC_DELETE_LAMP = 1025;
// Each highlight slider is its light slider plus 7: red 1019 and 1026, green 1020 and 1027, blue
// 1021 and 1028.
constexpr UINT IDC_LAMP_HIGHLIGHT_RED = 1026;
constexpr UINT IDC_LAMP_HIGHLIGHT_GREEN = 1027;
constexpr UINT IDC_LAMP_HIGHLIGHT_BLUE = 1028;
constexpr UINT IDC_LAMPS = 1029;
constexpr UINT IDC_ADD_LAMP = 1031;
// This is not the same control as IDC_LAMP_NAME_EDIT: this one is 1032 in dialog 217, while that
// one is 1033 in the naming dialog 218.
constexpr UINT IDC_LAMP_NAME = 1032;
constexpr UINT IDC_LAMP_MOVABLE = 1034;
constexpr UINT IDC_LAMP_FIXED = 1035;

// ---- Lightmap settings dialog -----------------------------------------------
constexpr UINT IDD_SOISTVA_KART_OSVESHENIA = 329;
// Dialog 329: the shadow level and detail of each kind of build, and the blur.
constexpr UINT IDC_GAME_SHADOW = 1033;
constexpr UINT IDC_BLUR_PASSES = 1065;
constexpr UINT IDC_GAME_DETAIL = 1066;
// Game and test settings are not paired by a fixed offset: shadow is 1033 and 1067, detail is 1066
// and 1069, and 1068 is skipped.
constexpr UINT IDC_TEST_SHADOW = 1067;
constexpr UINT IDC_TEST_DETAIL = 1069;

// ---- Label question ---------------------------------------------------------
constexpr UINT IDD_SAVE_ETIKETKA = 318;
// ---- Object properties dialog -----------------------------------------------
constexpr UINT IDD_SVOISTVA_OBEKTA = 279;
// Dialog 279: the size coefficient of the object.
constexpr UINT IDC_SIZE_COEFFICIENT = 1033;

// ---- Animated-texture template dialog -----------------------------------------
constexpr UINT IDD_SHABLON_ANIM_TEXTYR = 299;
// Dialog 299: the frames, their timing, the animation and the template file;
// the preview frame 146 the dialog makes itself.
constexpr UINT IDC_TEMPLATE_ADD_FRAME = 1025;
constexpr UINT IDC_TEMPLATE_FRAMES = 1029;
constexpr UINT IDC_TEMPLATE_DELETE_FRAME = 1031;
// The period and cycle time take 1033 and 1065, the same pair as the texture dialog's counts and
// the walk fields' speed and turn factor.
constexpr UINT IDC_TEMPLATE_PERIOD = 1033;
constexpr UINT IDC_TEMPLATE_PING_PONG = 1034;
constexpr UINT IDC_TEMPLATE_USE_PERIOD = 1035;
constexpr UINT IDC_TEMPLATE_USE_CYCLE_TIME = 1040;
constexpr UINT IDC_TEMPLATE_CYCLE_TIME = 1065;
constexpr UINT IDC_TEMPLATE_OPEN = 1105;
constexpr UINT IDC_TEMPLATE_ANIMATE = 1108;
constexpr UINT IDC_TEMPLATE_SAVE = 1109;
// Though numbered just past the palette's 143..145, this preview belongs to dialog 299.
constexpr UINT IDC_TEMPLATE_PREVIEW = 146;
// ---- Build dialog -------------------------------------------------------------
constexpr UINT IDD_SOBRAT_PROEKT = 303;
// Dialog 303: the game's name, the parent folder with its browse button, the
// start after the build, and "Сохранить", which accepts after its checks.
constexpr UINT IDC_BUILD_BROWSE = 1025;
constexpr UINT IDC_BUILD_SAVE = 1031;
constexpr UINT IDC_BUILD_NAME = 1033;
constexpr UINT IDC_RUN_AFTER_BUILD = 1034;
constexpr UINT IDC_BUILD_FOLDER = 1065;
