#pragma once

#include "core/features/function_setup.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zrp {
class Document;
class DocumentEdit;
} // namespace zrp

namespace zrp::ui {

// "Function Setup": the radio-wide options and the lock values. Every choice
// is stored at once; the PTT ID texts when they lose the focus (the main window
// moves the focus out before a save or a write) and when the window closes.
class FrmOptFeatures : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContext = 3200;

    explicit FrmOptFeatures(Document& doc, QWidget* parent = nullptr);

    // Stores what the control of `id` holds into its field (a band extension
    // change re-checks every transmit frequency).
    void SaveOptFeat(OptFeatId id);
    // 1 enables the VOX level and delay lists and the two VOX boxes; anything
    // else disables them, their codes stay.
    void EnableVOX(int show);
    // Enables the PTT ID texts a PTT ID type uses.
    void ShowPttIdType(int type);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What showing the record stores (StoreShownOptFeats), then the record.
    void showDocument();
    void showRecord();
    // The user's change of the control of `id`, one undo step.
    DocumentEdit userEdit(OptFeatId id);
    // Stores a PTT ID text the user has edited since it was last stored.
    void commitText(OptFeatId id);
    void display(OptFeatId id, const OptFeatValue& value);
    OptFeatValue valueOf(OptFeatId id) const;
    QComboBox* list(OptFeatId id) const;
    QCheckBox* box(OptFeatId id) const;
    QLineEdit* text(OptFeatId id) const;

    Document& doc_;
    QHash<OptFeatId, QWidget*> controls_;
};

} // namespace zrp::ui
