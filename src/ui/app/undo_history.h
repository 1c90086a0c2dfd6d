#pragma once

#include <QObject>

class QUndoStack;

namespace zrp {
class Document;
struct DocumentState;
} // namespace zrp

namespace zrp::ui {

// The document's undo stack: every edit the document reports becomes one
// step holding the states before and after it, so undo and redo put back the
// exact bytes, the saved state included.
class UndoHistory : public QObject {
    Q_OBJECT
public:
    explicit UndoHistory(Document& doc, QObject* parent = nullptr);

    QUndoStack& stack() const { return *stack_; }
    // Another document: nothing of the old one can be undone.
    void clear();
    // The document was saved as it stands.
    void markSaved();

private:
    void record(const DocumentState& before, const QString& name, const QString& mergeKey);

    Document& doc_;
    QUndoStack* stack_;
};

} // namespace zrp::ui
