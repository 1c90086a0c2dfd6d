/*
 * Turns the chosen parts of a document into titled tables of text, lays them out line by line on
 * pages, then paints those pages. sectionsOf builds the sections. Layout::add measures each line
 * with the device's fonts and gives it a page and a y position. Layout::paint then draws each
 * page's frame and its placed lines. Because the page count is only known once layout is done, the
 * footer can show the total. PrintDocument runs these steps in that order, and SavePdf runs them
 * into an in-memory PDF that is written to the path only when painting succeeded.
 */
#include "print/print_layout.h"

#include "core/app/file_read.h"
#include "core/app/settings.h"
#include "core/channels/channel_ops.h"
#include "core/compare/document_diff.h"
#include "core/image/bands.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/lang/captions_channels.h"
#include "core/lang/captions_link.h"
#include "core/lang/captions_main.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace zrp {

namespace {

// A table of text cells; without header texts it prints as caption-value lines.
struct Table {
    // Empty for caption-value tables; when given, its size sets the column count.
    QStringList header;
    QList<QStringList> rows;
};

// A title, subtitle or text that is empty is left out, and a table without rows adds no lines.
struct Section {
    QString title;
    QString subtitle; // a group of the channel list
    QString text;     // a line in place of an empty table
    Table table;
};

// A menu caption as a heading: "&Channel Information", "信道信息(&C)" without their mnemonics.
QString withoutMnemonic(QString caption) {
    // The bracketed mnemonic such as "(&C)" is removed first, then any remaining '&'; in the other
    // order "()" would be left behind.
    static const QRegularExpression bracketed(QStringLiteral(R"(\(&.\))"));
    return caption.remove(bracketed).remove(QLatin1Char('&'));
}

QString fileNameOf(const QString& path) {
    // Either separator counts, so both Windows and Unix paths work; with neither, the cut is -1
    // and the whole path is kept.
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// The channel grid's columns CH .. Channel Spacing, one table per group with channels.
QList<Section> channelSections(const Document& doc) {
    // The first ten channel-grid headers, matching the ten cells built for each row below.
    const QStringList header = Captions(ChannelTableText::Headers).mid(0, 10);
    QList<Section> sections;
    for (int group = 1; group <= GroupCount; ++group) {
        Table table{header, {}};
        for (int row = 1; row <= ChannelsPerGroup; ++row) {
            const int position = doc.FindChannel(ChannelNumber(group, row));
            // A zero position means no channel at this row, so the row is skipped and the printed
            // row numbers can have gaps.
            if (!position) continue;
            const ChannelRecord& r = doc.Image.channel(position);
            const bool tx = HasTxFreq(r);
            // The transmit tone is left blank on a channel without a transmit frequency.
            table.rows.append({
                QString::number(row),
                CodeToFreq(doc, r.RxFreq.text(), false),
                CodeToFreq(doc, r.TxFreq.text(), false),
                ChannelFieldText(r, ChannelField::RxTone),
                tx ? ChannelFieldText(r, ChannelField::TxTone) : QString(),
                ChannelFieldText(r, ChannelField::TxPower),
                ChannelFieldText(r, ChannelField::ScanAdd),
                ChannelFieldText(r, ChannelField::OptSignal),
                ChannelFieldText(r, ChannelField::PttId),
                ChannelFieldText(r, ChannelField::Spacing),
            });
        }
        // A group without channels gets no section.
        if (!table.rows.isEmpty())
            sections.append(
                {{},
                 Caption(ChannelTableText::Group) + QLatin1Char(' ') + QString::number(group),
                 {},
                 table});
    }
    const QString title = PrintPartTitle(PrintPart::Channels);
    // With no channel anywhere, the part still prints as its title and one line of text. Otherwise
    // only the first group's section carries the title, so it appears once.
    if (sections.isEmpty()) return {{title, {}, Caption(PrintText::NoChannels), {}}};
    sections.first().title = title;
    return sections;
}

Section settingsSection(const Document& doc, PrintPart part, SettingsPart settings) {
    Table table;
    for (const ShownSetting& setting : ShownSettings(doc, settings))
        table.rows.append({setting.caption, setting.text});
    return {PrintPartTitle(part), {}, {}, table};
}

Section radioInfoSection(const Document& doc) {
    namespace T = RadioInfoText;
    const RadioInfo& info = doc.radioInfo;
    const QList<std::pair<const Tr*, QString>> fields{
        {&T::AreaCode, info.AreaCode},
        {&T::RadioType, info.Model},
        {&T::Frequency, BandTexts().value(info.Band)},
        {&T::SerialNumber, info.SerialNo},
        {&T::ProductDate, info.ProductDate},
        {&T::MaintDate, info.MaintDate},
        {&T::MaintReasonLine1, info.MaintReason},
        {&T::Version, info.Version},
        {&T::MakerCode, info.MakerCode},
        {&T::UserCode, info.UserCode},
        {&T::DealerCode, info.DealerCode},
        {&T::StockDate, info.StockDate},
        {&T::SellDate, info.SellDate},
        {&T::Seller, info.Seller},
    };
    Table table;
    for (const auto& [caption, value] : fields)
        table.rows.append({Caption(*caption), value});
    return {PrintPartTitle(PrintPart::RadioInfo), {}, {}, table};
}

QList<Section> sectionsOf(const Document& doc, const QList<PrintPart>& parts) {
    QList<Section> sections;
    for (const PrintPart part : parts) {
        switch (part) {
        case PrintPart::Channels:
            sections += channelSections(doc);
            break;
        case PrintPart::FunctionSetup:
            sections.append(settingsSection(doc, part, SettingsPart::FunctionSetup));
            break;
        case PrintPart::Keys:
            sections.append(settingsSection(doc, part, SettingsPart::Keys));
            break;
        case PrintPart::Scan:
            sections.append(settingsSection(doc, part, SettingsPart::Scan));
            break;
        case PrintPart::EmbeddedMessage:
            sections.append(settingsSection(doc, part, SettingsPart::EmbeddedMessage));
            break;
        case PrintPart::RadioInfo:
            // RadioInfo is skipped, even when asked for, unless the radio's information was read.
            if (doc.radioInfoRead) sections.append(radioInfoSection(doc));
            break;
        }
    }
    return sections;
}

// Latin text in a plain sans font, Chinese in a CJK font, where they are
// installed. A CJK font's own Latin digits come out of the PDF as glyphs
// without their characters, so it only serves the Chinese text.
QFont printFont(qreal points) {
    QStringList families;
    // Families are tried in this order, so Latin text takes the first Latin font found and the CJK
    // fonts only supply the characters it lacks. When none is installed, the default font is used.
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Noto Sans CJK SC", "Noto Sans SC",
                               "WenQuanYi Zen Hei"})
        if (QFontDatabase::families().contains(QLatin1String(family)))
            families << QLatin1String(family);
    QFont font;
    if (!families.isEmpty()) font.setFamilies(families);
    font.setPointSizeF(points);
    return font;
}

// One line of a page: a heading, a line of text, or a table row.
struct Line {
    enum Kind { Title, Subtitle, Text, HeaderRow, Row } kind;
    QStringList cells;
    // The table's column widths, owned by Layout::widths_; null for headings and text lines, which
    // span the page width.
    const std::vector<qreal>* widths = nullptr;
    // Zero until measured; addLine measures any line that arrives without a height.
    qreal height = 0;
};

class Layout {
public:
    Layout(const Document& doc, QPagedPaintDevice& device)
        : doc_(doc), device_(device), body_(printFont(9)), bold_(printFont(9)),
          title_(printFont(13)), subtitle_(printFont(10.5)) {
        bold_.setBold(true);
        title_.setBold(true);
        subtitle_.setBold(true);
        // Padding and the top and bottom of the content area all derive from the body font's line
        // height on this device. A height of 40 units gives a pad of 10, a top at 88, and a bottom
        // 80 units above the page end.
        const QFontMetricsF metrics(body_, &device_);
        pad_ = metrics.height() * 0.25;
        pageTop_ = metrics.height() * 2.2;
        pageBottom_ = device_.height() - metrics.height() * 2;
    }

    void add(const QList<Section>& sections) {
        for (const Section& section : sections) {
            // A title asks for room for two more lines and a subtitle for one, so neither is left
            // alone at the foot of a page.
            if (!section.title.isEmpty()) addLine({Line::Title, {section.title}}, 2);
            if (!section.subtitle.isEmpty()) addLine({Line::Subtitle, {section.subtitle}}, 1);
            if (!section.text.isEmpty()) addLine({Line::Text, {section.text}});
            addTable(section.table);
        }
    }

    bool paint() {
        QPainter painter;
        if (!painter.begin(&device_)) return false;
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            // Every page after the first needs newPage; if that fails, painting stops and false is
            // returned.
            if (p > 0 && !device_.newPage()) return false;
            paintFrame(painter, int(p) + 1);
            for (const auto& [line, y] : pages_[p])
                paintLine(painter, line, y);
        }
        return painter.end();
    }

private:
    qreal width() const { return device_.width(); }

    const QFont& fontOf(Line::Kind kind) const {
        switch (kind) {
        case Line::Title:
            return title_;
        case Line::Subtitle:
        case Line::HeaderRow:
            return bold_;
        default:
            return body_;
        }
    }

    // The height of a line, its cells wrapped within their columns.
    qreal heightOf(const Line& line) const {
        const QFontMetricsF metrics(fontOf(line.kind), &device_);
        // Lines without columns get a fixed height: 1.8 line heights for a title and 1.5 for the
        // other kinds.
        if (!line.widths) return metrics.height() * (line.kind == Line::Title ? 1.8 : 1.5);
        qreal height = metrics.height();
        for (qsizetype c = 0; c < line.cells.size(); ++c) {
            const qreal w = (*line.widths)[std::size_t(c)] - 2 * pad_;
            // Each cell wraps within its column minus the padding, and the tallest cell sets the
            // row height. A cell that wraps to three lines makes the whole row three lines plus 2
            // * pad tall.
            height = std::max(
                height, metrics.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap, line.cells[c])
                            .height());
        }
        return height + 2 * pad_;
    }

    // Columns as wide as their widest cell (a header by its longest word),
    // scaled to the page.
    const std::vector<qreal>* columnWidths(const Table& table) {
        // The column count comes from the header, or from the first row when there is no header.
        const int count =
            int(table.header.isEmpty() ? table.rows.value(0).size() : table.header.size());
        std::vector<qreal> widths(std::size_t(count), 0);
        const QFontMetricsF body(body_, &device_), bold(bold_, &device_);
        for (int c = 0; c < count; ++c) {
            // Header words are measured one at a time, so a header may wrap between words but no
            // word is wider than its column.
            for (const QString& word :
                 table.header.value(c).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widths[std::size_t(c)] =
                    std::max(widths[std::size_t(c)], bold.horizontalAdvance(word));
            for (const QStringList& row : table.rows)
                widths[std::size_t(c)] =
                    std::max(widths[std::size_t(c)], body.horizontalAdvance(row.value(c)));
            // Every column gains padding on both sides plus one unit.
            widths[std::size_t(c)] += 2 * pad_ + 1;
        }
        const qreal total = std::accumulate(widths.begin(), widths.end(), qreal(0));
        // Caption-value tables keep their natural width; wide tables fit the page.
        const qreal scale = table.header.isEmpty() && total <= width() ? 1 : width() / total;
        for (qreal& w : widths)
            w *= scale;
        // The widths are held on the heap and owned by the layout, so the pointers the lines keep
        // stay valid as more tables are added.
        widths_.push_back(std::make_unique<std::vector<qreal>>(std::move(widths)));
        return widths_.back().get();
    }

    void addTable(const Table& table) {
        if (table.rows.isEmpty()) return;
        const std::vector<qreal>* widths = columnWidths(table);
        Line header{Line::HeaderRow, table.header, widths};
        header.height = heightOf(header);
        for (const QStringList& cells : table.rows) {
            Line row{Line::Row, cells, widths};
            row.height = heightOf(row);
            // A table that goes on over a page break repeats its header there.
            const bool breaks = y_ + row.height > pageBottom_;
            // The header goes before the first row and again before any row that will start a new
            // page. Passing 1 to addLine also asks for room for one row below it.
            if (!table.header.isEmpty() && (breaks || !headerPlaced_)) {
                addLine(header, 1);
                headerPlaced_ = true;
            }
            addLine(row);
        }
        // Reset so the next table places its header afresh; a gap of two pads follows each table.
        headerPlaced_ = false;
        y_ += pad_ * 2;
    }

    // Places a line, on a new page when it does not fit; `keepWithNext` more
    // lines of about its height must fit below a heading.
    void addLine(Line line, int keepWithNext = 0) {
        if (line.height == 0) line.height = heightOf(line);
        // The first line always opens a page. With y_ at 900, a 40-high title that keeps two lines
        // needs 120, so it starts a new page when pageBottom_ is below 1020.
        if (pages_.empty() || y_ + line.height * (1 + keepWithNext) > pageBottom_) {
            pages_.emplace_back();
            y_ = pageTop_;
        }
        pages_.back().emplace_back(line, y_);
        y_ += line.height;
    }

    void paintFrame(QPainter& painter, int page) {
        painter.setFont(body_);
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(body_, &device_);
        const QString header = QStringLiteral("ZRP614TX    %1: %2    %3: %4    %5: %6")
                                   .arg(Caption(MainText::FileName), fileNameOf(doc_.CurFilePath),
                                        Caption(ModelDialogText::Model), doc_.ModelName,
                                        Caption(ModelDialogText::Frequency), doc_.BandText);
        painter.drawText(QRectF(0, 0, width(), metrics.height()), Qt::AlignLeft, header);
        painter.drawLine(QPointF(0, metrics.height() * 1.4),
                         QPointF(width(), metrics.height() * 1.4));
        // The total comes from pages_, which is complete because layout ends before painting
        // starts.
        const QString number = Caption(PrintText::PageNumber).arg(page).arg(int(pages_.size()));
        painter.drawText(QRectF(0, device_.height() - metrics.height(), width(), metrics.height()),
                         Qt::AlignHCenter, number);
    }

    void paintLine(QPainter& painter, const Line& line, qreal y) {
        painter.setFont(fontOf(line.kind));
        if (!line.widths) {
            painter.drawText(QRectF(0, y, width(), line.height), Qt::AlignLeft | Qt::AlignVCenter,
                             line.cells.value(0));
            return;
        }
        qreal x = 0;
        for (qsizetype c = 0; c < line.cells.size(); ++c) {
            const qreal w = (*line.widths)[std::size_t(c)];
            const QRectF cell(x, y, w, line.height);
            // Header cells get a light grey fill. Every cell gets a grey border and black text
            // inset by the padding.
            if (line.kind == Line::HeaderRow) painter.fillRect(cell, QColor(230, 230, 230));
            painter.setPen(QColor(150, 150, 150));
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            painter.drawText(cell.adjusted(pad_, pad_, -pad_, -pad_),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, line.cells[c]);
            x += w;
        }
    }

    const Document& doc_;
    QPagedPaintDevice& device_;
    QFont body_, bold_, title_, subtitle_;
    qreal pad_ = 0, pageTop_ = 0, pageBottom_ = 0, y_ = 0;
    bool headerPlaced_ = false;
    std::vector<std::unique_ptr<std::vector<qreal>>> widths_;
    std::vector<std::vector<std::pair<Line, qreal>>> pages_;
};

} // namespace

QList<PrintPart> PrintableParts(const Document& doc) {
    QList<PrintPart> parts{PrintPart::Channels, PrintPart::FunctionSetup, PrintPart::Keys,
                           PrintPart::Scan, PrintPart::EmbeddedMessage};
    if (doc.radioInfoRead) parts.append(PrintPart::RadioInfo);
    return parts;
}

QString PrintPartTitle(PrintPart part) {
    switch (part) {
    case PrintPart::Channels:
        return withoutMnemonic(Caption(MenuText::ChannelInfo));
    case PrintPart::FunctionSetup:
        return SettingsPartTitle(SettingsPart::FunctionSetup);
    case PrintPart::Keys:
        return SettingsPartTitle(SettingsPart::Keys);
    case PrintPart::Scan:
        return SettingsPartTitle(SettingsPart::Scan);
    case PrintPart::EmbeddedMessage:
        return SettingsPartTitle(SettingsPart::EmbeddedMessage);
    case PrintPart::RadioInfo:
        return withoutMnemonic(Caption(MenuText::Emg));
    }
    // Reached only for a value outside the enum.
    return {};
}

bool PrintDocument(const Document& doc, const QList<PrintPart>& parts, QPagedPaintDevice& device) {
    Layout layout(doc, device);
    layout.add(sectionsOf(doc, parts));
    return layout.paint();
}

bool SavePdf(const Document& doc, const QList<PrintPart>& parts, const QString& path,
             QString* failure) {
    // The PDF is built in memory, so the file at the path is only touched once painting has
    // succeeded.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // A4 at 300 dots per inch with 15 mm margins on every side.
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(fileNameOf(doc.CurFilePath));
        writer.setCreator(QStringLiteral("ZRP614TX"));
        if (!PrintDocument(doc, parts, writer)) {
            // A failed paint is reported through FileFailureDetail with the path alone, without a
            // system reason.
            if (failure) *failure = FileFailureDetail(path);
            return false;
        }
    }
    return writeFileAtomically(path, pdf.data(), failure);
}

} // namespace zrp
