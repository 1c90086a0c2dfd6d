#pragma once

#include <QList>
#include <QString>

// What is wrong with a document before it goes to a radio. Errors are bytes no
// field can mean (a damaged file or a bad read); warnings are legal values the
// editors do not offer, which a radio may well carry.
namespace zrp {

class Document;

struct Finding {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    QString place;  // in the user's terms: "Channel 12, CTCSS/DCS Encode"
    QString reason; // in the current language
    friend bool operator==(const Finding&, const Finding&) = default;
};

// Every finding, in the order of the document: counts, channels by list
// position, the settings, the texts, test data. Never changes the document.
QList<Finding> CheckDocument(const Document& doc);

bool HasErrors(const QList<Finding>& findings);

// "error" or "warning": the word scripts read, the same in every language.
QString SeverityWord(Finding::Severity severity);
// The severity as the findings window shows it, in the current language.
QString SeverityCaption(Finding::Severity severity);
// "error: Channel 12, CTCSS/DCS Encode: the code ..." - one line of `check`.
QString FindingLine(const Finding& finding);

// A stored text as findings and differences show it: control characters as
// \xNN, a quote or backslash after a backslash; QuotedText adds double quotes.
QString EscapedText(const QString& text);
QString QuotedText(const QString& text);

} // namespace zrp
