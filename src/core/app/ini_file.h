#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace zrp {

// Far more than any settings or language file holds.
constexpr qint64 IniFileSizeLimit = 1024 * 1024;

// A small initialisation file in the style of the private-profile calls:
// sections and keys match without regard to case, values are trimmed, a missing
// key reads as empty. Writing keeps every other line of the file as it was.
class IniFile {
public:
    static IniFile parse(const QByteArray& utf8);
    // The file as it is; nothing (after a warning on stderr naming the file and
    // the reason) when it is there but not a regular file, too big or unreadable.
    // A missing file is empty.
    static std::optional<IniFile> read(const QString& path);
    // The same, with a refused file read as empty: for reading settings.
    static IniFile load(const QString& path);

    QString value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key); // the key's line, if there is one
    QList<QPair<QString, QString>> entries(const QString& section) const;
    QByteArray serialize() const;
    bool save(const QString& path) const; // atomic; false on failure

private:
    struct Line {
        QString text;    // the line as read, used when nothing changed it
        QString section; // section the line belongs to
        QString key;     // empty for comments, blanks and headers
        QString value;
    };
    int find(const QString& section, const QString& key) const;
    QList<Line> lines_;
};

// Reads and writes one key of an ini file in one call, as the profile calls do.
// A refused file is not written over.
QString readProfileString(const QString& path, const QString& section, const QString& key);
bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value);

} // namespace zrp
