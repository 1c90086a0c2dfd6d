#pragma once

#include <QWidget>
#include <array>

class QComboBox;

namespace zrp {
class Document;
class DocumentEdit;
struct ScanInfoRecord;
} // namespace zrp

namespace zrp::ui {

// "Scan Information": priority mode, revert channel, the four scan times and
// the priority channel of each group. A choice is stored at once. While open,
// the window rebuilds its priority-channel lists when channels come and go.
class FrmScanInfo : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContext = 3500;

    explicit FrmScanInfo(Document& doc, QWidget* parent = nullptr);
    ~FrmScanInfo() override;

    // Rebuilds the eight priority-channel lists from the existing channels and
    // selects the stored positions; a position whose channel is gone shows no
    // selection and keeps its code until the user picks an entry.
    void ReshowByCh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One of the four time lists and the field it edits.
    struct TimeList {
        QComboBox* list;
        int16_t ScanInfoRecord::*field;
    };

    void showRecord();
    // The user's choice in one list, one undo step.
    DocumentEdit userEdit(const QComboBox* list);
    // The mode list's choice: the revert list for the mode and what it enables.
    void modeChanged(int index);
    void revertChosen();
    void fillPriorityChannels(int group);
    void releaseChannelHook();

    Document& doc_;
    QComboBox* mode_;
    QComboBox* revert_;
    std::array<TimeList, 4> times_;
    std::array<QComboBox*, 8> channels_;
};

} // namespace zrp::ui
