#pragma once

#include <QStringList>

class QLineEdit;
class QWidget;

// Widths measured from the texts a control shows, in its own font and style,
// so captions of either language fit instead of a fixed width.
namespace zrp::ui {

// The width a list (or a list laid over a cell of `context`) needs to show
// the widest of `entries` in full, its arrow and frame included.
int ListWidth(const QWidget* context, const QStringList& entries);

// Makes `field` wide enough for `characters` characters of the widest kind.
void FitTextField(QLineEdit* field, int characters);

// The width a window's title bar needs inside the window area to show
// `title` with its buttons.
int TitleBarWidth(const QWidget* window, const QString& title);

} // namespace zrp::ui
