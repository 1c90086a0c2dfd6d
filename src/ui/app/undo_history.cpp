#include "ui/app/undo_history.h"

#include "core/image/document.h"

#include <QUndoStack>

namespace zrp::ui {

namespace {

// Enough for a long session; each step holds two states of about 8 KB.
constexpr int UndoLimit = 500;
constexpr int MergingId = 1;

class SnapshotCommand : public QUndoCommand {
public:
    SnapshotCommand(Document& doc, DocumentState before, DocumentState after, const QString& name,
                    QString mergeKey)
        : QUndoCommand(name), doc_(doc), before_(std::move(before)), after_(std::move(after)),
          mergeKey_(std::move(mergeKey)) {}

    // The change is in the document already when the step is pushed.
    void redo() override {
        if (applied_) {
            applied_ = false;
            return;
        }
        doc_.setState(after_);
    }
    void undo() override { doc_.setState(before_); }

    int id() const override { return mergeKey_.isEmpty() ? -1 : MergingId; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const SnapshotCommand*>(other);
        if (next->mergeKey_ != mergeKey_) return false;
        after_ = next->after_;
        // A value changed and changed back is no step at all.
        setObsolete(after_ == before_);
        return true;
    }

private:
    Document& doc_;
    const DocumentState before_;
    DocumentState after_;
    const QString mergeKey_;
    bool applied_ = true;
};

} // namespace

UndoHistory::UndoHistory(Document& doc, QObject* parent)
    : QObject(parent), doc_(doc), stack_(new QUndoStack(this)) {
    stack_->setUndoLimit(UndoLimit);
    connect(&doc_, &Document::edited, this, &UndoHistory::record);
}

void UndoHistory::record(const DocumentState& before, const QString& name,
                         const QString& mergeKey) {
    stack_->push(new SnapshotCommand(doc_, before, doc_.state(), name, mergeKey));
}

void UndoHistory::clear() {
    stack_->clear();
}

void UndoHistory::markSaved() {
    stack_->setClean();
}

} // namespace zrp::ui
