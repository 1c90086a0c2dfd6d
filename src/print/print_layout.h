#pragma once

#include <QList>
#include <QString>

class QPagedPaintDevice;

// The printed form of a document, shared by the desktop program's print
// window and the cli's print command: the chosen parts as tables on pages
// with a header naming file, model and band and numbered footers, in the
// current language (Chinese in a CJK font).
namespace zrp {

class Document;

enum class PrintPart { Channels, FunctionSetup, Keys, Scan, EmbeddedMessage, RadioInfo };

// Every part, in print order; RadioInfo only once a radio's information was read.
QList<PrintPart> PrintableParts(const Document& doc);
// The part's heading, the caption of the window that edits or shows it.
QString PrintPartTitle(PrintPart part);

// Paints the parts on the device's pages (A4 portrait unless the device says
// otherwise); false when the device cannot be painted on.
bool PrintDocument(const Document& doc, const QList<PrintPart>& parts, QPagedPaintDevice& device);

// The parts as a PDF file, written whole or not at all; false on failure, and
// `failure`, when given, then names the file and the system's reason.
bool SavePdf(const Document& doc, const QList<PrintPart>& parts, const QString& path,
             QString* failure = nullptr);

} // namespace zrp
