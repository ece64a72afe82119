#!/usr/bin/env bash
# Rows of the editor's lists chosen with the mouse are the rows its dialogs
# work on, in real X windows under Xvfb with real X input:
#  1. two_lights.orv (tests/fixtures/documents: "Лампа 1" white, range 500,
#     and "Лампа 2" cyan (104, 255, 255), range 700) opened, "Свойства →
#     Источника света": each row clicked shows its own name and colour; on
#     "Лампа 1" the green slider is slid to its end and the range typed; the
#     other row clicked and this one again keep each its own; a click on the
#     white part of the list below its rows, with the hand moving and still,
#     leaves "Лампа 1" chosen, shown and edited; a double click
#     on "Лампа 2" renames "Лампа 2"; "Принять" and "Сохранить как" write each
#     source's values on its own row;
#  2. "Свойства → Лампы подсветки чертежа": a lamp added, its light made
#     magenta and the first lamp's highlight cyan, each row clicked shows its
#     own swatches, also after "Принять" and the dialog opened again;
#  3. jointed.yob (three joints, "Рука" 10 and "Нога" 20 in the action's list,
#     "Голова" 30 not) opened, "Свойства → Шарнира": a joint clicked in
#     either list is chosen in both and its frequency shows; frequencies typed
#     after clicks are saved on the joints clicked.
#   tests/smoke/list_rows_smoke.sh build/Ortavel/Ortavel
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/editor_session.sh"
start_xvfb
editor=$(realpath "$1")

find "$(dirname "$editor")" -maxdepth 1 -type f -exec cp {} "$folder/" \;
cp "$(dirname "$0")/../fixtures/documents/two_lights.orv" "$(dirname "$0")/../fixtures/documents/jointed.yob" "$folder/"

readonly white='srgb(255,255,255)' cyan='srgb(104,255,255)' magenta='srgb(255,0,255)' aqua='srgb(0,255,255)'
readonly chosen_row='srgb(48,140,198)'  # a chosen row's background

# row_y FIRST ROW: the y of row ROW (from 0) of a list whose first row is at FIRST.
row_y() { echo $(($1 + $2 * list_row_height)); }

# hand_click WINDOW X Y: the pointer brought to X Y in steps, pressed there,
# slipped a pixel and let go.
hand_click() {
    xdotool mousemove --window "$1" $(($2 - 15)) $(($3 + 7))
    xdotool mousemove --window "$1" $(($2 - 5)) $(($3 + 2))
    xdotool mousemove --window "$1" "$2" "$3" mousedown 1
    xdotool mousemove --window "$1" $(($2 + 1)) "$3" mouseup 1
}

# still_click WINDOW X Y: a click with the pointer held still.
still_click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# still_double_click WINDOW X Y: a double click with the pointer held still.
still_double_click() { xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 80 1; }

# slide WINDOW X1 Y X2: pressed at X1, moved along Y to X2 and let go there.
slide() {
    xdotool mousemove --window "$1" "$2" "$3" mousedown 1
    xdotool mousemove --window "$1" $((($2 + $4) / 2)) "$3"
    xdotool mousemove --window "$1" "$4" "$3" mouseup 1
}

# type_into WINDOW X Y TEXT: a click into the field at X Y, its text replaced by TEXT.
type_into() {
    hand_click "$1" "$2" "$3"
    xdotool key ctrl+a
    xdotool type --delay 10 "$4"
}

# shows_colour WINDOW X Y COLOUR: the pixel of WINDOW at X Y is near COLOUR.
shows_colour() {
    local seen
    import -window "$1" "$folder/dialog.png" 2>/dev/null || { why="the window is gone"; return 1; }
    seen=$(pixel "$folder/dialog.png" "$2" "$3")
    near "$seen" "$4" && return 0
    why="it shows $seen at $2,$3, not $4"
    return 1
}

# only_row_chosen WINDOW X FIRST ROWS CHOSEN: of the list's ROWS rows, CHOSEN
# alone shows as chosen (-1: none).
only_row_chosen() {
    local row seen
    import -window "$1" "$folder/dialog.png" 2>/dev/null || { why="the window is gone"; return 1; }
    for ((row = 0; row < $4; ++row)); do
        seen=$(pixel "$folder/dialog.png" "$2" "$(row_y "$3" "$row")")
        if near "$seen" "$chosen_row"; then
            [ "$row" -eq "$5" ] && continue
            why="row $row of the list at x $2 shows as chosen"
        else
            [ "$row" -ne "$5" ] && continue
            why="row $row of the list at x $2 shows $seen, not as chosen"
        fi
        return 1
    done
}

# saved_light FILE NAME: "R G B RANGE" of the light source NAME in the saved project.
saved_light() {
    iconv -f cp1251 -t utf-8 "$1" | awk -v name="$2" '{ sub(/\r$/, "") }
        index($0, "!" name) && substr($0, index($0, "!") + 1) == name {
            n = split(substr($0, 1, index($0, "!") - 1), t, " "); print t[n - 3], t[n - 2], t[n - 1], t[n] }'
}

# saved_frequency FILE NAME: the first action's frequency of the joint NAME in
# the saved object: the 21st of the 136 numbers of the record on the line
# before its name.
saved_frequency() {
    iconv -f cp1251 -t utf-8 "$1" |
        awk -v name="@$2" '{ sub(/\r$/, "") } $0 == name { print last } NF > 115 { last = $(NF - 115) }'
}

start_editor ./Ortavel

# ---------------------------------------------------------------------------
# 1. The light sources

file_submenu_item "$open_y" "$project_item_y"
answer_file_dialog 'Открыть' "$folder/two_lights.orv"
wait_for_title 'two_lights\.orv' "the title does not name two_lights.orv after opening it"
menu_item "$properties_menu_x" "$properties_item_x" "$light_source_properties_y"
answer_yes "Свойства → Источника света with the sources hidden"
light_dialog=$(editor_window '^Свойство источника света') || fail "no light-source dialog appeared"

light_row() { row_y "$light_first_row_y" "$1"; }
# light_dialog_shows NAME COLOUR: the dialog's title names NAME, its swatch shows COLOUR.
light_dialog_shows() {
    local title
    title=$(xdotool getwindowname "$light_dialog" 2>/dev/null) || { why="the dialog is gone"; return 1; }
    [ "$title" = "Свойство источника света ($1)" ] || { why="its title is '$title'"; return 1; }
    shows_colour "$light_dialog" "$light_swatch_x" "$light_swatch_y" "$2"
}
# click_light_row ROW NAME COLOUR: a click on the row, which then shows NAME in COLOUR.
click_light_row() {
    hand_click "$light_dialog" "$light_rows_x" "$(light_row "$1")"
    expect "a click on the row of $2 shows it" light_dialog_shows "$2" "$3"
}

expect "the light-source dialog opens on Лампа 1" light_dialog_shows 'Лампа 1' "$white"
click_light_row 1 'Лампа 2' "$cyan"
click_light_row 0 'Лампа 1' "$white"
slide "$light_dialog" "$light_green_max_x" "$light_green_y" $((light_green_min_x - 20))
expect "Лампа 1 with no green" light_dialog_shows 'Лампа 1' "$magenta"
type_into "$light_dialog" "$light_range_x" "$light_range_y" 250
click_light_row 1 'Лампа 2' "$cyan"
click_light_row 0 'Лампа 1' "$magenta"
# The list's white part below its two rows: the click changes nothing, so the
# check waits for the dialog to settle rather than for a change.
for click in hand_click still_click; do
    $click "$light_dialog" "$light_rows_x" "$(light_row 5)"
    settled_shot "$light_dialog" "$folder/dialog.png" || fail "the light-source dialog does not settle"
    only_row_chosen "$light_dialog" "$light_row_background_x" "$light_first_row_y" 2 0 &&
        light_dialog_shows 'Лампа 1' "$magenta" || fail "after a click ($click) below the rows: $why"
done

still_double_click "$light_dialog" "$light_rows_x" "$(light_row 1)"
answer_text_dialog '^Название' 'Cyan'
expect "the renamed Лампа 2 shows as Cyan" light_dialog_shows 'Cyan' "$cyan"
hand_click "$light_dialog" "$light_accept_x" "$light_accept_y"
wait_window_gone "$light_dialog" || fail "Принять did not close the light-source dialog"

file_menu_item "$save_as_y"
answer_file_dialog 'Сохранить как' "$folder/lights_saved.orv"
wait_for_saved_file "$folder/lights_saved.orv" "the project saved with its light sources"
[ "$(saved_light "$folder/lights_saved.orv" 'Лампа 1')" = '255 0 255 250' ] ||
    fail "Лампа 1 is saved as '$(saved_light "$folder/lights_saved.orv" 'Лампа 1')', not 255 0 255 250"
[ "$(saved_light "$folder/lights_saved.orv" 'Cyan')" = '104 255 255 700' ] ||
    fail "Cyan (Лампа 2) is saved as '$(saved_light "$folder/lights_saved.orv" 'Cyan')', not 104 255 255 700"
[ -z "$(saved_light "$folder/lights_saved.orv" 'Лампа 2')" ] || fail "Лампа 2 kept its name after its renaming"

# ---------------------------------------------------------------------------
# 2. The editor lamps

lamp_row() { row_y "$lamp_first_row_y" "$1"; }
# lamp_shows ROW LIGHT HIGHLIGHT: ROW alone chosen, the swatches in these colours.
lamp_shows() {
    only_row_chosen "$lamp_dialog" "$lamp_rows_x" "$lamp_first_row_y" 2 "$1" &&
        shows_colour "$lamp_dialog" "$lamp_light_swatch_x" "$lamp_light_swatch_y" "$2" &&
        shows_colour "$lamp_dialog" "$lamp_highlight_swatch_x" "$lamp_highlight_swatch_y" "$3"
}
click_lamp_row() {
    hand_click "$lamp_dialog" "$lamp_rows_x" "$(lamp_row "$1")"
    expect "a click on lamp row $1 shows its own colours" lamp_shows "$@"
}
open_lamps() {
    menu_item "$properties_menu_x" "$properties_item_x" "$editor_lamps_y"
    lamp_dialog=$(editor_window '^Свойства лампы$') || fail "no lamps dialog appeared"
}

open_lamps
hand_click "$lamp_dialog" "$lamp_add_x" "$lamp_add_y"
naming=$(editor_window '^Название') || fail "Добавить лампу brought no naming dialog"
xdotool windowfocus --sync "$naming" 2>/dev/null || true
xdotool key Return
wait_window_gone "$naming" || fail "the naming dialog did not take the proposed name"
expect "the added lamp is chosen" lamp_shows 1 "$white" "$white"
slide "$lamp_dialog" "$lamp_slider_max_x" "$lamp_light_green_y" $((lamp_slider_min_x - 20))
expect "the added lamp's light with no green" lamp_shows 1 "$magenta" "$white"
click_lamp_row 0 "$white" "$white"
slide "$lamp_dialog" "$lamp_slider_max_x" "$lamp_highlight_red_y" $((lamp_slider_min_x - 20))
expect "the first lamp's highlight with no red" lamp_shows 0 "$white" "$aqua"
click_lamp_row 1 "$magenta" "$white"
click_lamp_row 0 "$white" "$aqua"
hand_click "$lamp_dialog" "$lamp_accept_x" "$lamp_accept_y"
wait_window_gone "$lamp_dialog" || fail "Принять did not close the lamps dialog"

open_lamps
expect "the lamps dialog opens again on the first lamp" lamp_shows 0 "$white" "$aqua"
click_lamp_row 1 "$magenta" "$white"
click_lamp_row 0 "$white" "$aqua"
hand_click "$lamp_dialog" "$lamp_close_x" "$lamp_close_y"
wait_window_gone "$lamp_dialog" || fail "Закрыть did not close the lamps dialog"

# ---------------------------------------------------------------------------
# 3. The joints

file_submenu_item "$open_y" "$controlled_object_item_y"
answer_file_dialog 'Открыть' "$folder/jointed.yob"
wait_for_title 'jointed\.yob' "the title does not name jointed.yob after opening it"
menu_item "$properties_menu_x" "$properties_item_x" "$joint_properties_y"
joint_dialog=$(editor_window '^Свойства шарнира$') || fail "no joint dialog appeared"

# joints_chosen ALL-ROW ACTION-ROW: the rows shown as chosen in both lists.
joints_chosen() {
    only_row_chosen "$joint_dialog" "$all_joints_x" "$joint_first_row_y" 3 "$1" &&
        only_row_chosen "$joint_dialog" "$action_joints_x" "$joint_first_row_y" 2 "$2"
}
# click_joint LIST-X ROW ALL-ROW ACTION-ROW: a click on ROW of the list at
# LIST-X, then the joint chosen in both lists; $shown is the picture of the
# frequency field's text once it settles.
click_joint() {
    hand_click "$joint_dialog" "$1" "$(row_y "$joint_first_row_y" "$2")"
    expect "a click on row $2 of the list at x $1 chooses joint $3 (row $4 of the action's)" joints_chosen "$3" "$4"
    settled_shot "$joint_dialog" "$folder/joint.png" "$frequency_text" || fail "the joint dialog does not settle"
    shown=$(convert "$folder/joint.png" -crop "$frequency_text" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1)
}

expect "the joint dialog opens on Нога" joints_chosen 2 1
click_joint "$all_joints_x" 2 2 1
noga=$shown
click_joint "$all_joints_x" 0 0 0
ruka=$shown
[ "$ruka" != "$noga" ] || fail "Рука clicked in the list of all joints shows the frequency of Нога"
type_into "$joint_dialog" "$frequency_x" "$frequency_y" 7
click_joint "$action_joints_x" 1 2 1
[ "$shown" = "$noga" ] || fail "Нога clicked in the action's list shows another frequency"
type_into "$joint_dialog" "$frequency_x" "$frequency_y" 8
click_joint "$all_joints_x" 1 1 -1
[ "$shown" != "$noga" ] && [ "$shown" != "$ruka" ] || fail "Голова shows the frequency of another joint"
type_into "$joint_dialog" "$frequency_x" "$frequency_y" 9
click_joint "$action_joints_x" 0 0 0
seven=$shown
[ "$seven" != "$ruka" ] && [ "$seven" != "$noga" ] || fail "Рука does not show the frequency typed for it"
click_joint "$all_joints_x" 2 2 1
[ "$shown" != "$seven" ] && [ "$shown" != "$noga" ] || fail "Нога does not show the frequency typed for it"
hand_click "$joint_dialog" "$joint_accept_x" "$joint_accept_y"
wait_window_gone "$joint_dialog" || fail "Принять did not close the joint dialog"

file_menu_item "$save_as_y"
answer_file_dialog 'Сохранить как' "$folder/joints_saved.yob"
wait_for_saved_file "$folder/joints_saved.yob" "the object saved with its joints"
for expected in 'Рука 7' 'Голова 9' 'Нога 8'; do
    saved=$(saved_frequency "$folder/joints_saved.yob" "${expected% *}")
    [ "$saved" = "${expected#* }" ] || fail "${expected% *} is saved with the frequency '$saved', not ${expected#* }"
done

escape_ends_editor
echo "list rows smoke test passed on display $DISPLAY: rows clicked in the light-source, lamps and joint dialogs are the rows shown, edited, renamed and saved"
