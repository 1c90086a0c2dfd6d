#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The roster of a production run: one row per radio with the values that differ
// from radio to radio, in the form a dealer types them. Every value is checked
// when the roster is read, so a job never stops halfway over a typing error.
namespace zrp {

class Document;

// The lines of a CSV text, each split into its fields (RFC 4180 quoting). A
// quoted field may hold separators, quotes ("") and line breaks. `lines` gets
// the file line each record starts on; false when a quote is left open, with
// `badLine` set.
bool SplitCsv(const QString& text, QList<QStringList>& records, QList<int>& lines, int& badLine);
// One field as CSV writes it: quoted when it holds a separator, a quote or a line break.
QString CsvField(const QString& text);

struct RosterRow {
    int line = 0; // the line of the roster file, for the job log and messages
    // Unset: the column is missing or the cell empty; the golden document's value stays.
    std::optional<QString> embMsgLine1;
    std::optional<QString> embMsgLine2;
    std::optional<int> ownFleet; // the fleet number as a dealer names it (100-349)
    std::optional<int> ownId;    // the ID as a dealer names it (1000-4999)
    // The answer to the radio's password check; never written to a radio.
    std::optional<QString> password;
    QString serialNo; // the audit's key; empty when not given
};

struct Roster {
    QString path;
    QList<RosterRow> rows;
    // The row whose SerialNo is `serialNo`, or nullptr.
    const RosterRow* rowForSerial(const QString& serialNo) const;
};

inline const QStringList RosterColumns{"EmbMsgLine1", "EmbMsgLine2", "OwnFleet",
                                       "OwnId",       "Password",    "SerialNo"};

// The roster of `text`, `name` naming it in messages; nullopt with every refusal
// in `errors` (each with its line) when anything is wrong: an unknown or repeated
// column, a row of another length, a value the editors would not take, a serial
// number used twice, no rows at all.
std::optional<Roster> ParseRoster(const QString& name, const QByteArray& text, QStringList& errors);
// The same from a file (a regular file of a roster's size).
std::optional<Roster> LoadRoster(const QString& path, QStringList& errors);

// Lays a row's values over the document (the lines of the embedded message,
// the own fleet and ID); the password is not part of a document.
void ApplyRosterRow(Document& doc, const RosterRow& row);

} // namespace zrp
