# Sourced by the smoke library: where the editor's menus, menu items, palette
# buttons and dialog fields are, in the coordinates of the window they sit in
# (the editor's main window unless said otherwise), for the maximised
# 1280 x 1024 window on the smoke tests' screen. A change of the menus or the
# palette moves a place here and nowhere else.

# The menu bar: the x of each title; the titles sit at y 8.
readonly menu_bar_y=8
readonly file_menu_x=26
readonly edit_menu_x=80
readonly lighting_menu_x=438
readonly testing_menu_x=738

# Items of "Файл": the x of its column, the y of each row, and the x where its
# submenus' items are. A submenu opens level with its parent's row, so its
# first item is at the parent's y.
readonly file_item_x=60 file_submenu_x=250
readonly new_y=28 open_y=51 save_as_y=98 insert_y=121
readonly new_project_item_y=28 project_item_y=51 static_object_item_y=165

# "Файл → Открыть → Управляемый объект".
readonly controlled_object_item_y=73

# Items of the other menus.
readonly delete_item_x=105 delete_item_y=75              # "Правка → Удалить"
readonly run_test_mode_x=800 run_test_mode_y=29          # "Тестирование → Запустить в тестовом режиме"
readonly create_lightmap_x=510 create_lightmap_y=97      # "Освещение → Создать карту освещения"
readonly actions_menu_x=225                              # the title "Действия"
readonly build_project_x=260 build_project_y=796         # "Действия → Собрать проект"
readonly actions_item_x=290                              # the items of "Действия"
readonly show_copier_y=211 texture_cells_y=233 opengl_code_y=775
readonly textures_item_x=440                             # the items of "Текстуры"
readonly load_copier_y=53 bind_copier_y=75 auto_coordinates_y=97

# Palette buttons. The palette starts below the menu bar, 19 pixels down.
readonly undo_button_x=17 undo_button_y=38
readonly undo_button_area=24x24+6+27                     # the whole button, for its colour
readonly solid_view_x=109 solid_view_y=38                # "Цельное изображение"
readonly polygon_tool_x=47 polygon_tool_y=67             # "Чертить полигоны"
readonly plane_yx_x=359 plane_zx_x=413 plane_y=36        # "Установить в плоскость YX", "… ZX"
readonly fill_texture_x=372 fill_texture_y=67
readonly texture_button_x=405 texture_button_upper_y=62  # its upper part opens the picture
readonly frame_select_x=466 frame_select_y=68            # "Выделить рамкой"

# The drawing area between the palette and the status bar, and its view
# centre, where the origin of a new project shows.
readonly scene_area=1270x860+5+100
readonly view_centre_x=640 view_centre_y=548

# The lightmap build's progress panel at the drawing area's top left: a bar
# 23 pixels wide per light source, then the pause button over the cancel button.
readonly panel_left=3 panel_top=97 panel_bar_width=23
readonly first_bar_x=15 first_bar_y=125                   # inside the first light's bar
readonly pause_from_bars_x=45 pause_from_top_y=14         # the pause button's centre, past the bars
readonly pause_inside=80x20+4+4                           # inside its frame, from the panel past the bars

# On the status bar, where the cursor draws nothing in the scene.
readonly rest_x=1200 rest_y=990

# In the "Параметры" dialog: the wireframe width field.
readonly wireframe_width_x=209 wireframe_width_y=27

# In the "Собрать проект" dialog: the name and folder fields, and "Сохранить".
readonly build_name_x=105 build_name_y=21 build_folder_y=52
readonly build_save_x=165 build_save_y=106

# In a message box of two buttons, from its bottom right corner: the left one
# ("Да" of a yes/no question).
readonly box_yes_from_right=139 box_yes_from_bottom=23

# "Текстуры → Создать шаблон анимированной текстуры".
readonly textures_menu_x=368
readonly animated_template_x=500 animated_template_y=121

# In the template dialog (its own window): the buttons, and the preview's
# quarters of a four-quarter picture (top left, top right, bottom left,
# bottom right).
readonly template_add_x=70 template_add_y=138                # "Добавить текстуру"
readonly template_animate_x=209 template_animate_y=144       # "Анимировать"
readonly template_save_x=358 template_save_y=144             # "Сохранить шаблон"
readonly template_close_x=358 template_close_y=174           # "Закрыть"
readonly -a template_quarter_x=(480 563 480 563)
readonly -a template_quarter_y=(52 52 139 139)

# "Свойства": its title and the x of its items, and the y of those opening
# the dialogs with lists.
readonly properties_menu_x=294 properties_item_x=340
readonly editor_lamps_y=51 light_source_properties_y=121 joint_properties_y=189

# A list row is 13 pixels high; the y of a list's first row, the x of its rows.
readonly list_row_height=13

# In the light-source dialog "Свойство источника света (NAME)": the list, the
# colour swatch, the green slider's end stops, the range field, "Принять".
readonly light_rows_x=400 light_first_row_y=18
readonly light_row_background_x=470  # right of the names: a row shows only its background there
readonly light_swatch_x=290 light_swatch_y=75
readonly light_green_max_x=211 light_green_min_x=70 light_green_y=64
readonly light_range_x=175 light_range_y=150
readonly light_accept_x=366 light_accept_y=154

# In the lamps dialog "Свойства лампы": the list, "Добавить лампу", the light
# and highlight swatches, the light's green and the highlight's red sliders'
# end stops, "Принять" and "Закрыть".
readonly lamp_rows_x=420 lamp_first_row_y=38
readonly lamp_add_x=432 lamp_add_y=144
readonly lamp_light_swatch_x=282 lamp_light_swatch_y=68
readonly lamp_highlight_swatch_x=282 lamp_highlight_swatch_y=190
readonly lamp_slider_max_x=205 lamp_slider_min_x=70 lamp_light_green_y=64 lamp_highlight_red_y=159
readonly lamp_accept_x=396 lamp_accept_y=245
readonly lamp_close_x=462 lamp_close_y=245

# In the joint dialog "Свойства шарнира": the lists of all joints and of the
# action's joints (their rows' x away from the names), the frequency field
# and the part of it that shows its text, "Принять".
readonly all_joints_x=130 action_joints_x=270 joint_first_row_y=36
readonly frequency_x=385 frequency_y=89 frequency_text=150x14+308+82
readonly joint_accept_x=346 joint_accept_y=300
