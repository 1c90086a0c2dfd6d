#pragma once

class QWidget;

// Input rules shared by every editor's text fields: nothing can be pasted into
// them, only plain 7-bit characters can be typed, and Enter moves on like Tab.
namespace zrp::ui {

// While suppressed, right-button presses and context-menu requests on `field`
// are swallowed, so no menu offers Paste; everything else reaches the field.
// Each field keeps its own state, so any number can be suppressed at once.
void SuppressContextMenu(QWidget* field);
void RestoreContextMenu(QWidget* field);

// The key filter of a text field: Ctrl+C, Ctrl+V, Ctrl+X (and the other copy,
// cut and paste keys), characters above 127 and middle-button or drag-and-drop
// pastes are discarded; Enter moves the focus on like Tab. Also suppresses the
// context menu. Install it once when the editor loads.
void InstallTextFieldFilter(QWidget* field);

// Enter moves the focus on like Tab, nothing else changes (the dialogs' lists).
void MoveFocusOnEnter(QWidget* widget);

} // namespace zrp::ui
